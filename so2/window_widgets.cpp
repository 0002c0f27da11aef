#include "so2/window_widgets.h"

#include "common/form_scaling.h"

#include <QDialog>
#include <QFile>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace so2 {

QString assetPath(const QString &fileName) { return QStringLiteral(":/so2/") + fileName; }

SvgPicture *namedPicture(const QString &name, QWidget *parent)
{
    auto *picture = new SvgPicture(assetPath(name + QStringLiteral(".svg")), parent);
    picture->setObjectName(name);
    return picture;
}

DocumentIcon::DocumentIcon(const QString &name, const QString &documentPath, QWidget *parent)
    : QLabel(parent), m_documentPath(documentPath)
{
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    const QString iconPath = assetPath(name + QStringLiteral(".svg"));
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
    if (!m_window) {
        auto *dialog = new QDialog(window());
        dialog->setObjectName(objectName() + QStringLiteral("Document"));
        dialog->setWindowTitle(window()->windowTitle());
        auto *browser = new QTextBrowser(dialog);
        browser->setOpenLinks(true);
        if (QFile::exists(m_documentPath))
            browser->setSource(QUrl(QStringLiteral("qrc") + m_documentPath));
        else
            browser->setPlainText(QString());
        auto *layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
        dialog->resize(640, 520);
        m_window = dialog;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

}  // namespace so2
