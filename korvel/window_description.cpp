#include "korvel/window.h"

#include "common/form_scaling.h"
#include "common/twips.h"
#include "korvel/window_picture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

// The visible part of the page area for each page, in twips; 0 for the pages
// that do not scroll.
constexpr int visiblePageTwips[] = {3750, 0, 0, 3900, 3790, 3750};

// Reads description page `index` (0 for OLE2) and lays the whole document
// out at once, the scroll bar moving it; returns the lowest scroll value.
// Heights are taken at the form's design size, whatever size the window has.
int loadDescriptionPage(QTextBrowser *page, int index, double dpi)
{
    page->setHtml(storedDocument(QStringLiteral(":/korvel/%1.html").arg(page->objectName())));
    const common::ScaledForm *form = common::ScaledForm::of(page->window());
    const double scale = form ? form->scale() : 1.0;
    page->document()->setTextWidth(page->contentsRect().width());
    const int heightPx = int(std::ceil(page->document()->size().height() / scale));
    const QRect design = form && form->designRect(page).isValid() ? form->designRect(page) : page->geometry();
    page->resize(design.width(), std::max(heightPx, design.height()));
    if (visiblePageTwips[index] == 0)
        return 0;
    const double heightTwips = heightPx * common::twipsPerInch / dpi;
    return std::min(0, int(std::lround(visiblePageTwips[index] - heightTwips)));
}

}  // namespace

void Form1::Command7_Click()
{
    Frame5->show();
    Frame6->show();
    Frame7->show();
    Frame5->raise();
    Frame6->raise();
    Frame8->hide();
    pageOptions[0]->setChecked(true);
    Option_Click(1);
    for (QWidget *w : {static_cast<QWidget *>(Command8), static_cast<QWidget *>(Command9),
                       static_cast<QWidget *>(Frame9), static_cast<QWidget *>(Label2), static_cast<QWidget *>(Text1)})
        w->hide();
}

void Form1::Option_Click(int page)
{
    state_.descriptionPage = page;
    // Each page is read when it is first chosen, not at start.
    if (pages[page - 1]->document()->isEmpty())
        pageLowerEnd[page - 1] = loadDescriptionPage(pages[page - 1], page - 1, dpi_);
    for (int i = 0; i < 6; ++i)
        pages[i]->setVisible(i == page - 1);
    {
        const QSignalBlocker quiet(VScroll1);
        VScroll1->setRange(pageLowerEnd[page - 1], 0);
        VScroll1->setValue(0);
    }
    VScroll1_Change(0);
    // Pages 1 and 2 name the apparatus, page 3 the subsystems, 4 to 6 the regulators.
    QWidget *picture = page <= 2 ? Image3 : page == 3 ? Image4 : Image5;
    showSchemePicture(picture);
}

void Form1::VScroll1_Change(int value)
{
    if (state_.descriptionPage < 1 || state_.descriptionPage > 6)
        return;
    // The bar runs from 0 down to the lower end: the page moves up as the bar goes down.
    QTextBrowser *page = pages[state_.descriptionPage - 1];
    page->move(0, common::twipsToPixels(value - 1, dpi_));
}

void Form1::Option7_Click()
{
    Frame5->hide();
    Frame6->hide();
    const bool training = state_.run.mode == TrainerMode::Training;
    if (state_.run.active) {
        if (training) {
            showSchemePicture(Image5);
            Frame8->show();
        } else {
            showSchemePicture(Image1);
        }
    } else {
        Frame7->hide();
    }
    if (state_.run.phase == RunPhase::Control && training) {
        Command9->show();
        Frame9->show();
    }
}

}  // namespace korvel
