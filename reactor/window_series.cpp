// "Серия": one input varied over a range, every value run as "РАСЧЕТ" runs
// it, the curves drawn together and the outlet values tabulated.

#include "reactor/figure.h"
#include "reactor/inputs.h"
#include "reactor/series.h"
#include "reactor/window.h"

#include "common/dialogs.h"
#include "common/export_actions.h"
#include "common/figure_view.h"
#include "common/localenumber.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reactor {

namespace {

// The "Серия" button reads the window's inputs and offers the inputs of the current variant in a
// modal dialog. The chosen range is then handed to runSeries as a SeriesRequest. runSeries reads
// the inputs again, computes the runs, and opens a non-modal window with the curves, a summary
// table and export actions. m_seriesWindow holds that window, and each new series deletes the
// window of the series before it.
const QString seriesTitle = QStringLiteral("Серия");

// Extra cells in a row beyond the headings are dropped, and a short row leaves its trailing cells
// empty. The last column is left-aligned and the rest are right-aligned.
QTableWidget *summaryTable(const common::TextTable &t, QWidget *parent)
{
    auto *table = new QTableWidget(int(t.rows.size()), int(t.headings.size()), parent);
    table->setObjectName(QStringLiteral("seriesTable"));
    table->setHorizontalHeaderLabels(t.headings);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < t.rows.size(); ++r)
        for (int c = 0; c < t.rows[r].size() && c < t.headings.size(); ++c) {
            auto *item = new QTableWidgetItem(t.rows[r][c]);
            item->setTextAlignment(c + 1 == t.headings.size() ? Qt::AlignLeft | Qt::AlignVCenter
                                                              : Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(r, c, item);
        }
    table->horizontalHeader()->setStretchLastSection(true);
    table->resizeColumnsToContents();
    return table;
}

}  // namespace

// The values are written into a copy of m_state, so m_state itself is left unchanged. The first
// field that does not parse stops the read with a message and returns nullopt.
std::optional<State> Form2::readInputs()
{
    State typed = m_state;
    for (const InputInfo &in : allInputs()) {
        const QLineEdit *field = m_fields.holding(in);
        const auto value = common::parseLocaleFloat(field->text());
        if (!value) {
            common::showMessage(this, QStringLiteral("Ошибка записи числа"), QString());
            return std::nullopt;
        }
        setInputValue(typed, in, *value);
    }
    return typed;
}

void Form2::openSeriesDialog()
{
    const auto typed = readInputs();
    if (!typed)
        return;
    // Only the inputs that the current variant uses can be varied.
    const std::vector<InputInfo> inputs = inputsOfVariant(*typed);

    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("seriesDialog"));
    dialog.setWindowTitle(seriesTitle);
    auto *parameter = new QComboBox(&dialog);
    parameter->setObjectName(QStringLiteral("seriesParameter"));
    for (const InputInfo &in : inputs)
        parameter->addItem(in.unit.isEmpty() ? in.symbol : in.symbol + QStringLiteral(", ") + in.unit,
                           QString::fromLatin1(in.field));
    auto *start = new QLineEdit(&dialog);
    start->setObjectName(QStringLiteral("seriesStart"));
    auto *end = new QLineEdit(&dialog);
    end->setObjectName(QStringLiteral("seriesEnd"));
    auto *steps = new QSpinBox(&dialog);
    steps->setObjectName(QStringLiteral("seriesSteps"));
    // A series needs at least two runs, so it always has distinct start and end points.
    steps->setRange(2, maxSeriesSteps);
    steps->setValue(5);
    // The range starts at the value typed in the window.
    auto fillRange = [&](int index) {
        if (index < 0 || index >= int(inputs.size()))
            return;
        const double v = inputValue(*typed, inputs[std::size_t(index)]);
        start->setText(inputValueText(v));
        // The end defaults to 1.5 times the start, for example 400 → 600. A start of 0 gives an
        // end of 1, because 1.5 × 0 would give an empty range.
        end->setText(inputValueText(v == 0 ? 1.0 : v * 1.5));
    };
    // The dialog is the context object, so the lambda, which holds locals by reference, is
    // disconnected when the dialog is destroyed at the end of this function.
    connect(parameter, &QComboBox::currentIndexChanged, &dialog, fillRange);
    // currentIndexChanged fires only on a change, so the first item is filled by hand. With no
    // inputs, fillRange returns at once.
    fillRange(0);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Параметр"), parameter);
    form->addRow(QStringLiteral("Начальное значение"), start);
    form->addRow(QStringLiteral("Конечное значение"), end);
    form->addRow(QStringLiteral("Число расчетов"), steps);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;

    const auto from = common::parseLocaleDouble(start->text());
    const auto to = common::parseLocaleDouble(end->text());
    if (!from || !to) {
        common::showMessage(this, QStringLiteral("Ошибка записи числа"), QString());
        return;
    }
    const int chosen = parameter->currentIndex();
    // The combo box is empty when the variant has no inputs.
    if (chosen < 0 || chosen >= int(inputs.size()))
        return;
    SeriesRequest request;
    request.field = inputs[std::size_t(chosen)].field;  // names of the static input table
    request.start = *from;
    request.end = *to;
    request.steps = steps->value();
    runSeries(request);
}

void Form2::runSeries(const SeriesRequest &request)
{
    if (const auto refusal = seriesRefusal(request)) {
        common::showNotice(this, *refusal);
        return;
    }
    // The fields are read again here, so the runs use what the window holds at the moment of the
    // call.
    const auto typed = readInputs();
    if (!typed)
        return;
    const std::vector<SeriesRun> runs = reactor::runSeries(*typed, request);
    const std::vector<State> computed = computedRuns(runs);
    const std::vector<QString> labels = seriesLabels(request, runs);
    const common::TextTable table = seriesTable(request, runs);
    const InputInfo *input = seriesInput(request);

    // A new series replaces the window of the previous one.
    delete m_seriesWindow;
    // Qt::Window makes this a separate top-level window owned by the form. It is shown with show()
    // rather than exec(), so the form stays usable.
    auto *window = new QDialog(this, Qt::Window);
    m_seriesWindow = window;
    window->setObjectName(QStringLiteral("seriesResults"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Серия: ") + (input ? input->symbol : QString()));
    auto *view = new common::FigureView(window);
    view->setObjectName(QStringLiteral("seriesPlot"));
    // Each computed run becomes one curve of the figure, named by its label from seriesLabels.
    const common::Figure figure = profileFigure(computed, labels);
    view->setFigure(figure);
    view->setMinimumSize(600, 440);
    auto *summary = summaryTable(table, window);

    common::ExportSources sources;
    sources.baseName = QStringLiteral("reactor-series");
    sources.title = window->windowTitle();
    // The table and the figure are captured by value, so exports keep showing this series even
    // after another series is run.
    sources.table = [table]() -> std::optional<common::TextTable> { return table; };
    sources.figure = [figure]() -> std::optional<common::Figure> { return figure; };
    const State base = *typed;
    sources.report = [base, table, figure, input] {
        common::ReportPage page;
        page.program = QStringLiteral("Реакторы: серия расчетов");
        page.variant = variantText(base);
        // The varied input is left out because the table already covers it. When seriesInput finds
        // nothing, every input of the variant is listed.
        for (const InputInfo &in : inputsOfVariant(base))
            if (!input || in.field != input->field)
                page.inputs.push_back({in.symbol, inputValueText(inputValue(base, in)), in.unit});
        page.tableTitle = QStringLiteral("Значения на выходе реактора");
        page.table = table;
        page.figure = figure;
        // The report carries the time it was made, not the time the series ran.
        page.when = QDateTime::currentDateTime();
        return std::vector<common::ReportPage>{page};
    };
    auto *actions = new common::ExportActions(window, std::move(sources));
    actions->attachTo(view);
    actions->attachTo(summary);

    auto *layout = new QVBoxLayout(window);
    // The figure takes three parts of the extra height and the table takes two.
    layout->addWidget(view, 3);
    layout->addWidget(summary, 2);
    layout->addWidget(actions->buttonRow(window));
    window->resize(760, 900);
    window->show();
}

}  // namespace reactor
