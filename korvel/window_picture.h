#pragma once

#include <QString>
#include <QWidget>

class QSvgRenderer;

namespace korvel {

// An image control: draws the stored picture of its name, scaled to the
// control and kept in proportion; an empty control when the picture is missing.
class SvgPicture : public QWidget {
public:
    SvgPicture(const QString &resource, QWidget *parent);
    bool hasPicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *renderer_;
};

// The text of a stored document, or an empty text when it is missing.
QString storedDocument(const QString &resource);

}  // namespace korvel
