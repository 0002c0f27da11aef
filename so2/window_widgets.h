#pragma once

#include "common/picture_view.h"

#include <QLabel>
#include <QString>
#include <QWidget>

namespace so2 {

using common::SvgPicture;

// The image control named `name`, showing ":/so2/<name>.svg".
SvgPicture *namedPicture(const QString &name, QWidget *parent);

// The icon of an embedded document that opens the document on a double click.
class DocumentIcon : public QLabel {
public:
    DocumentIcon(const QString &name, const QString &documentPath, QWidget *parent);
    // Opens (or raises) the document window.
    void open();
    QWidget *documentWindow() const { return m_window; }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_documentPath;
    QWidget *m_window = nullptr;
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
