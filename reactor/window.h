#pragma once

#include "common/cover_guard.h"
#include "reactor/state.h"
#include "reactor/window_controls.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <vector>

class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;

namespace common {
class RememberedFields;
}  // namespace common

namespace reactor {

struct SeriesRequest;

// The reactor window: an input page with the variant and the parameters,
// and the results page Frame9 with the table and the plot.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget *parent = nullptr);

    // The window's state record, for reading.
    const State &state() const { return m_state; }

    // "Серия": runs the variant once per value of the request and shows the
    // curves and the summary in the series window (window_series.cpp).
    void runSeries(const SeriesRequest &request);

public slots:
    void Command3_Click();  // "РАСЧЕТ"
    void Command4_Click();  // "Выход"
    void Command5_Click();  // ">>>"
    void Command6_Click();  // "<<<"
    void Command7_Click();  // "График"

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Option6_Click();
    void Option7_Click();
    void Option8_Click();
    void Option9_Click();
    void Option10_Click();

    void OLE1_DblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building the controls (window_layout.cpp, window_layout_results.cpp).
    void buildControls();
    void buildVariantChoice();
    void buildVariantPictures();
    void buildProcessConditions();
    void buildKineticParameters();
    void buildResultsPage();
    void buildHelpAndExit();
    void styleResultsPage();
    void captionTheFields();
    void connectHandlers();

    void Form_Load();
    void Variant_process();
    void simpleReactionFields();
    void showComplexReactionFields(bool complex);
    void coverReversibleParameters(bool covered);
    void showResultsPage(bool shown);
    void showTable();              // the table of the last run, under its heading
    void markPlotOfPreviousRun();  // a new run's results beside the plot of the runs before

    static void setShown(std::initializer_list<QWidget *> widgets, bool shown);

    // Results out and the series (window_export.cpp, window_series.cpp).
    void buildExportActions();
    void recordPlottedRun();
    void openSeriesDialog();
    std::optional<State> readInputs();
    // Inputs remembered per variant between sessions (window_settings.cpp).
    void rememberInputs();
    void restoreInputs();
    void resetInputs();
    common::RememberedFields *m_remembered = nullptr;

    State m_state;
    // The runs on the plot, kept as data, and when each was computed.
    std::vector<State> m_plottedRuns;
    std::vector<QDateTime> m_plottedAt;
    QPointer<QWidget> m_helpViewer;
    QPointer<QDialog> m_seriesWindow;  // the last series' results

    // The input page.
    VariantOptions m_options;
    VariantPictures m_pictures;
    InputFields m_fields;
    FieldCaptions m_captions;
    QGroupBox *m_heatParameters = nullptr;     // Frame6, for the polytropic and adiabatic regimes
    QWidget *m_reversibleCover = nullptr;      // Frame8, over the parameters of the reversible reaction
    QPushButton *m_calculateButton = nullptr;  // Command3 "РАСЧЕТ"
    QPushButton *m_resultsButton = nullptr;    // Command5 ">>>"
    // Reachable from both pages.
    QLabel *m_helpIcon = nullptr;         // OLE1
    QPushButton *m_exitButton = nullptr;  // Command4 "Выход"
    ResultsPage m_results;

    // Keeps what lies under a page or panel out of reach; declared last so
    // that it goes before the controls it watches.
    common::CoverGuard m_coverGuard{this};
};

}  // namespace reactor
