#pragma once

#include "common/cover_guard.h"
#include "reactor/state.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <vector>

class QLineEdit;

namespace common {
class FigureView;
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
    // Building the controls (window_layout.cpp).
    void buildControls();
    void captionTheFields();
    void connectHandlers();

    void Form_Load();
    void Variant_process();
    void simpleReactionFields();
    void coverReversibleParameters(bool covered);
    void showResultsPage(bool shown);

    QWidget *control(const QString &name) const;
    void setShown(std::initializer_list<const char *> names, bool shown);
    void setCaption(const char *name, const QString &caption);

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
    common::FigureView *m_picture = nullptr;
    QPointer<QWidget> m_helpViewer;

    // Keeps what lies under a page or panel out of reach; declared last so
    // that it goes before the controls it watches.
    common::CoverGuard m_coverGuard{this};
};

}  // namespace reactor
