#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

class QSvgRenderer;

namespace so2 {

// An image control: shows the picture stored under its own name
// (":/so2/<objectName>.svg"), scaled to fit and centred; empty when there
// is no such picture.
class SvgPicture : public QWidget {
public:
    SvgPicture(const QString &name, QWidget *parent);
    bool hasPicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *m_renderer;
};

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

// Resource path of a stored picture or document of the window.
QString assetPath(const QString &fileName);

}  // namespace so2
