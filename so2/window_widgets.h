#pragma once

#include "common/picture_view.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace so2 {

using common::SvgPicture;

// The image control named `name`, showing ":/so2/<name>.svg".
SvgPicture *namedPicture(const QString &name, QWidget *parent);

// The icon of an embedded document that opens the document (in a window
// titled `title`) on a click, a double click, or Enter.
class DocumentIcon : public QLabel {
public:
    DocumentIcon(const QString &name, const QString &documentPath, const QString &title, QWidget *parent);
    // Opens (or raises) the document window.
    void open();
    QWidget *documentWindow() const { return m_window; }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_documentPath;
    QString m_title;
    QPointer<QWidget> m_window;
};

// Keeps a widget shown exactly while another one is: the results menu and
// "Сбросить" belong to the calculation view, like "График" and "ПУСК !".
class VisibilityFollower : public QObject {
public:
    VisibilityFollower(QWidget *leader, QWidget *follower);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_follower;
};

// Resource path of a stored picture or document of the window.
QString assetPath(const QString &fileName);

}  // namespace so2
