#pragma once

#include "common/picture_view.h"

class QSvgRenderer;

namespace so2 {

// The scheme of program 6 (beds with heat exchangers between them) with as
// many beds as are chosen, 1 to 6. It is put together from the parts of the
// four-bed picture: the inlet and the first bed, a middle bed with its
// exchanger as often as needed, the last bed with the outlet; each bed is
// numbered in turn. With four beds it is the picture itself.
class BedSchemePicture : public common::SvgPicture {
public:
    BedSchemePicture(const QString &resourcePath, QWidget *parent);

    void setBeds(int beds);
    int beds() const { return m_beds; }

    static constexpr int maxBeds = 6;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
    QSvgRenderer *m_parts = nullptr;
    int m_beds = 4;
};

}  // namespace so2
