// The inputs of each variant are remembered between sessions; "Сбросить"
// brings back the window's defaults for the variant chosen.

#include "reactor/inputs.h"
#include "reactor/window.h"

#include "common/remembered_fields.h"
#include "common/twips.h"

#include <QRadioButton>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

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
    m_remembered = new common::RememberedFields(this, [this] { return variantGroup(m_state); });
    for (const InputInfo &in : allInputs())
        m_remembered->watch(m_fields.holding(in));
    // A variant chosen brings back what was typed for it last time.
    for (QRadioButton *option : m_options.all())
        connect(option, &QAbstractButton::clicked, this, &Form2::restoreInputs);

    QPushButton *reset = common::makeResetButton(this, [this] { resetInputs(); });
    reset->setGeometry(common::twipsRect(9000, 7700, 2200, 450, common::layoutDpi()));
    reset->lower();  // under the results page when it is shown
    restoreInputs();
}

void Form2::restoreInputs() { m_remembered->restore(); }

void Form2::resetInputs()
{
    m_remembered->forget();
    static const State defaults;
    m_remembered->quietly([&] {
        for (const InputInfo &in : allInputs())
            m_fields.holding(in)->setText(inputValueText(inputValue(defaults, in)));
    });
}

}  // namespace reactor
