/*
 * Small widgets of the window: a filter that shows and hides one widget together with another, the
 * resource paths of the window's pictures and documents, and an icon that opens its document on a
 * double click.
 */
#include "so2/window_widgets.h"

#include "common/dialogs_help.h"
#include "common/form_scaling.h"

#include <QEvent>
#include <QFile>
#include <QStyle>

namespace so2 {

// The follower owns the filter, so the filter is deleted with it. The follower starts in the state
// the leader has relative to its own parent.
VisibilityFollower::VisibilityFollower(QWidget *leader, QWidget *follower) : QObject(follower), m_follower(follower)
{
    leader->installEventFilter(this);
    follower->setVisible(leader->isVisibleTo(leader->parentWidget()));
}

bool VisibilityFollower::eventFilter(QObject *, QEvent *event)
{
    // Catching ShowToParent and HideToParent as well lets the follower track explicit show and
    // hide calls even while the window is not visible. The event is never consumed.
    if (event->type() == QEvent::Show || event->type() == QEvent::ShowToParent)
        m_follower->show();
    else if (event->type() == QEvent::Hide || event->type() == QEvent::HideToParent)
        m_follower->hide();
    return false;
}

QString assetPath(const QString &fileName) { return QStringLiteral(":/so2/") + fileName; }

SvgPicture *namedPicture(const QString &name, QWidget *parent)
{
    auto *picture = new SvgPicture(assetPath(name + QStringLiteral(".svg")), parent);
    picture->setObjectName(name);
    return picture;
}

DocumentIcon::DocumentIcon(const QString &name, const QString &documentPath, const QString &title, QWidget *parent)
    : QLabel(parent), m_documentPath(documentPath), m_title(title)
{
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    const QString iconPath = assetPath(name + QStringLiteral(".svg"));
    // When no SVG named after the icon exists, the style's standard info icon is used.
    const QIcon icon = QFile::exists(iconPath) ? QIcon(iconPath) : style()->standardIcon(QStyle::SP_FileDialogInfoView);
    resize(36, 36);
    common::setScalableIcon(this, icon);
    setCursor(Qt::PointingHandCursor);
}

void DocumentIcon::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    open();
}

void DocumentIcon::open()
{
    // The document opens under the icon's name with "Document" added, and the viewer is kept in
    // m_window.
    common::showHelpDocument(m_window, window(),
                             {objectName() + QStringLiteral("Document"), QString(), m_title, m_documentPath});
}

}  // namespace so2
