#pragma once

#include <QString>
#include <QWidget>

class QSvgRenderer;

namespace common {

// An image control: draws a stored SVG picture scaled to the control, kept in
// proportion and centred; an empty control when the picture is missing.
class SvgPicture : public QWidget {
public:
    SvgPicture(const QString &resourcePath, QWidget *parent);
    bool hasPicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *m_renderer;
};

}  // namespace common
