// The inputs of each variant are remembered between sessions; "Сбросить"
// brings back the window's defaults for the variant chosen.

#include "reactor/inputs.h"
#include "reactor/window.h"

#include "common/localenumber.h"
#include "common/twips.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include "common/settings.h"

namespace reactor {

namespace {

QString variantGroup(const State &s)
{
    return QStringLiteral("reactor/inputs/%1-%2-%3-%4")
        .arg(int(s.flowRegime))
        .arg(int(s.thermalRegime))
        .arg(int(s.calcMode))
        .arg(int(s.reactionKind));
}

}  // namespace

void Form2::rememberInputs()
{
    for (const InputInfo &in : allInputs()) {
        const QString name = QString::fromLatin1(in.field);
        connect(static_cast<QLineEdit *>(control(name)), &QLineEdit::textChanged, this, [this, name](const QString &text) {
            // Only numbers are kept: a half-typed field is not remembered.
            if (m_restoringInputs || !common::isLocaleNumber(text))
                return;
            common::appSettings()->setValue(variantGroup(m_state) + u'/' + name, text);
        });
    }
    // A variant chosen brings back what was typed for it last time.
    for (int n = 1; n <= 10; ++n)
        connect(findChild<QAbstractButton *>(QStringLiteral("Option%1").arg(n)), &QAbstractButton::clicked, this,
                &Form2::restoreInputs);

    auto *reset = new QPushButton(QStringLiteral("Сбросить"), this);
    reset->setObjectName(QStringLiteral("resetInputsButton"));
    reset->setToolTip(QStringLiteral("Исходные данные по умолчанию"));
    reset->setGeometry(common::twipsRect(9000, 7700, 2200, 450, common::layoutDpi()));
    reset->lower();  // under the results page when it is shown
    connect(reset, &QPushButton::clicked, this, &Form2::resetInputs);
    restoreInputs();
}

void Form2::restoreInputs()
{
    const auto settings = common::appSettings();
    settings->beginGroup(variantGroup(m_state));
    m_restoringInputs = true;
    for (const InputInfo &in : allInputs()) {
        const QString name = QString::fromLatin1(in.field);
        const QString saved = settings->value(name).toString();
        if (common::isLocaleNumber(saved))
            static_cast<QLineEdit *>(control(name))->setText(saved);
    }
    m_restoringInputs = false;
}

void Form2::resetInputs()
{
    common::appSettings()->remove(variantGroup(m_state));
    static const State defaults;
    const QLocale locale;
    m_restoringInputs = true;
    for (const InputInfo &in : allInputs())
        static_cast<QLineEdit *>(control(QString::fromLatin1(in.field)))
            ->setText(locale.toString(inputValue(defaults, in), 'g', 7));
    m_restoringInputs = false;
}

}  // namespace reactor
