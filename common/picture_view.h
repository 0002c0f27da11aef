#pragma once

#include <QString>
#include <QWidget>

class QSvgRenderer;

namespace common {

// An image control: draws a stored SVG picture scaled to the control, kept in
// proportion and centred; an empty control when the picture is missing.
// The picture is read when it is first shown or asked about, so that the
// pictures of the variants not chosen cost nothing at start. Its drawings
// are made for paper: on a dark palette it lies on a light sheet of its own.
class SvgPicture : public QWidget {
    Q_OBJECT
public:
    SvgPicture(const QString &resourcePath, QWidget *parent);
    bool hasPicture() const;
    bool isLoaded() const { return m_renderer != nullptr; }

    // The sheet the picture lies on when the window's palette is dark.
    static QColor sheetColour() { return QColor(0xfa, 0xfa, 0xf5); }
    static bool paletteIsDark(const QPalette &palette);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *renderer() const;

    QString m_path;
    mutable QSvgRenderer *m_renderer = nullptr;
};

}  // namespace common
