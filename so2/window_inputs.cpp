// The inputs of each program are remembered between sessions: the numbers
// typed into its fields, its catalyst and its flow mode; "Сбросить" brings
// back the program's defaults.

#include "so2/window.h"

#include "common/remembered_fields.h"
#include "common/twips.h"
#include "so2/programs.h"
#include "so2/window_program_views.h"
#include "so2/window_widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace so2 {

namespace {

// Keys for the two choices that are not typed fields; they are kept in the same per-program store
// as the field texts.
const QString catalystKey = QStringLiteral("catalyst");
const QString flowModeKey = QStringLiteral("flowMode");

}  // namespace

// The store's group is computed by a lambda at each use, so it follows the program chosen at that
// moment: with program 3 chosen, values go under "so2/inputs/program3".
void Form1::rememberInputs()
{
    m_remembered = new common::RememberedFields(
        this, [this] { return QStringLiteral("so2/inputs/program%1").arg(m_state.programNo); });
    // A field is remembered while it holds an input of the chosen program.
    for (QLineEdit *edit : m_fields)
        if (edit)
            m_remembered->watch(edit, [this, edit] {
                // The check is made again at every change against the program chosen now; with no
                // program chosen, no field is remembered.
                const int k = m_state.programNo;
                if (!programView(k))
                    return false;
                // The program's fields are found from the texts of its default inputs; only which
                // field each input lands in matters here, not the values.
                const std::vector<InputText> inputs = inputTexts(k, defaultInputs(k));
                return std::any_of(inputs.begin(), inputs.end(),
                                   [&](const InputText &t) { return field(t.input) == edit; });
            });
    // The combo's index counts from 0 and catalysts from 1, so index 2 is kept as catalyst 3.
    // Program 1 has no catalyst frame, so nothing is kept for it.
    connect(m_catalystList, &QComboBox::activated, this, [this](int index) {
        if (m_state.programNo >= 2)
            m_remembered->keep(catalystKey, index + 1);
    });
    // Only a click writes the mode; the setChecked calls in showFlowMode emit no clicked signal,
    // so they leave the kept value alone.
    for (QRadioButton *option : {m_plugFlowOption, m_mixingOption})
        connect(option, &QRadioButton::clicked, this,
                [this] { m_remembered->keep(flowModeKey, flowModeCode(m_state.flowMode)); });

    // The reset button shows and hides with the run command, so it appears only in the calculation
    // view.
    QPushButton *reset = common::makeResetButton(this, [this] { resetInputs(); });
    reset->setGeometry(common::twipsRect(7550, 9880, 1500, 450, common::layoutDpi()));
    new VisibilityFollower(m_runCommand, reset);
}

// A kept choice replaces the default only when it is valid. A catalyst that does not parse, lies
// outside 1..catalystCount, or is read for program 1 is ignored. An unknown flow code gives None
// and keeps the default.
void Form1::restoreChoices(ProgramInputs &record) const
{
    bool known = false;
    const int catalyst = m_remembered->kept(catalystKey).toInt(&known);
    if (known && catalyst >= 1 && catalyst <= catalystCount && m_state.programNo >= 2)
        record.catalyst = std::int16_t(catalyst);
    const FlowMode flowMode = flowModeFromCode(m_remembered->kept(flowModeKey).toString());
    if (flowMode != FlowMode::None)
        record.flowMode = flowMode;
}

void Form1::showProgramInputs(int k, const ProgramInputs &record, bool remembered)
{
    // The texts are set quietly, so filling the fields does not count as typing and does not
    // overwrite kept values. Only on a program's first choice does restore then put the typed
    // numbers back over the defaults.
    m_remembered->quietly([&] {
        for (const InputText &t : inputTexts(k, record))
            field(t.input)->setText(t.text);
    });
    if (remembered)
        m_remembered->restore();
}

void Form1::resetInputs()
{
    const int k = m_state.programNo;
    if (!programView(k))
        return;
    // Forgetting the kept values and clearing defaultsLoaded before Option_Click makes it treat
    // the program as chosen for the first time, so it loads the defaults again.
    m_remembered->forget();
    m_state.defaultsLoaded[k] = false;
    Option_Click(k);
}

}  // namespace so2
