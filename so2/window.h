#pragma once

#include "common/cover_guard.h"
#include "so2/figure.h"
#include "so2/plot.h"
#include "so2/state.h"

#include <QWidget>
#include <array>
#include <vector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextBrowser;

namespace common {
class FigureView;
class RememberedFields;
class SvgPicture;
}  // namespace common

namespace so2 {

class DocumentIcon;
class ListHeading;
using common::SvgPicture;

// The SO2 window: a start screen with the nine programs laid over the
// calculation view (inputs, catalyst, reactor, result list and plot).
class Form1 : public QWidget {
public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    const State &state() const { return m_state; }
    State &state() { return m_state; }

private:
    // Building (window.cpp).
    void buildTop();
    void buildStartScreen();
    void buildInputs();
    void buildResults();
    void buildCommands();
    void Form_Load();

    // Program choice and catalysts (window_programs.cpp).
    void Option_Click(int k);
    void Option10_Click();
    void Option11_Click();
    void setFlowMode(FlowMode mode);
    void configureView(int k);
    void showFlowMode();
    void Catalyst();
    void Combo1_Click(int index);
    void Command3_Click();
    void Command2_Click();

    // Run and plot (window_run.cpp).
    void Command4_Click();
    void Command5_Click();
    void Command1_Click();
    void showList(int k);
    void showBedHeader6();

    // Number fields, Enter, F1 and the help icon (window_keys.cpp).
    void buildKeys();

    // Inputs remembered per program between sessions (window_inputs.cpp).
    void rememberInputs();
    void restoreChoices(ProgramInputs &record) const;
    void showProgramInputs(int k, const ProgramInputs &record, bool remembered);
    void resetInputs();

    // Results out (window_export.cpp).
    void buildExportActions();
    void recordPlottedCurve(PlotArea area, bool renewed);

    State m_state;
    // The curves on each plot area since its renewal, kept as data.
    std::array<std::vector<PlottedCurve>, 3> m_plotted;

    // Controls by their number (index 0 unused where numbering starts at 1).
    std::array<QLabel *, 23> m_label{};
    std::array<QLineEdit *, 24> m_text{};
    std::array<QRadioButton *, 12> m_option{};
    std::array<QGroupBox *, 8> m_frame{};
    std::array<QPushButton *, 6> m_command{};
    std::array<QListWidget *, 10> m_list{};
    std::array<SvgPicture *, 6> m_image{};
    std::array<common::FigureView *, 3> m_picture{};  // Picture1..Picture3
    QComboBox *m_combo1 = nullptr;
    QFrame *m_line1 = nullptr;
    ListHeading *m_listHeaderStrip = nullptr;  // Label14 over lists 1 to 5
    ListHeading *m_bedHeaderStrip = nullptr;   // Label12 over the bed lists
    QFrame *m_frame2 = nullptr;                // borderless help viewport
    QTextBrowser *m_ole1 = nullptr;            // description of the programs
    DocumentIcon *m_ole2 = nullptr;            // general rules of work

    common::RememberedFields *m_remembered = nullptr;

    // Length of the contact-time axis of Picture3, set when it is renewed.
    double m_tauAxisLength = 0.0;
    bool m_tauAxisSet = false;

    // Keeps what lies under a page or panel out of reach; declared last so
    // that it goes before the controls it watches.
    common::CoverGuard m_coverGuard{this};
};

}  // namespace so2
