#pragma once

#include "common/cover_guard.h"
#include "so2/figure.h"
#include "so2/inputs.h"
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
    // The state after the last completed run of the program shown: the gas,
    // catalyst, flow mode and inputs its list was computed with.
    const State &shownRun() const { return m_completedRuns[std::size_t(m_state.programNo)]; }

    State m_state;
    // Index k (1..9): the state as program k's last completed run left it;
    // later runs, refused ones included, change the record, not its list.
    std::array<State, 10> m_completedRuns;
    // The curves on each plot area since its renewal, kept as data.
    std::array<std::vector<PlottedCurve>, 3> m_plotted;

    // Accessors by role: the field that holds an input, the result list and
    // the start-screen button of program k (1..9), the view of a plot area.
    QLineEdit *field(Input input) const;
    QListWidget *resultList(int k) const { return m_resultLists[std::size_t(k - 1)]; }
    QRadioButton *programOption(int k) const { return m_programOptions[std::size_t(k - 1)]; }
    common::FigureView *plotView(PlotArea area) const;

    // Top of the window.
    QLabel *m_title = nullptr;           // Label1
    QLabel *m_programTitle = nullptr;    // Label2
    QLabel *m_inputsHeading = nullptr;   // Label10
    QLabel *m_resultsHeading = nullptr;  // Label11
    QFrame *m_divider = nullptr;         // Line1, between inputs and results

    // Start screen.
    QGroupBox *m_startScreen = nullptr;                // Frame1
    std::array<QRadioButton *, 9> m_programOptions{};  // Option1..Option9
    QPushButton *m_beginCommand = nullptr;             // Command3, opens the calculation view
    QFrame *m_descriptionViewport = nullptr;           // Frame2, borderless
    QTextBrowser *m_programsDescription = nullptr;     // OLE1, one section per program

    // Input frames and their captions.
    QGroupBox *m_gasFrame = nullptr;         // Frame3
    QGroupBox *m_conditionsFrame = nullptr;  // Frame4, programs 1 to 5
    QGroupBox *m_flowFrame = nullptr;        // Frame5, programs 4 to 6
    QGroupBox *m_catalystFrame = nullptr;    // Frame6, programs 2 to 9
    QGroupBox *m_reactorFrame = nullptr;     // Frame7, programs 6 to 9
    QLabel *m_gasCaption = nullptr;          // Label3: SO2, O2, P (and Тад)
    QLabel *m_xCaption = nullptr;            // Label4: Хн, Xк, Tay
    QLabel *m_tCaption = nullptr;            // Label5: Tн, Tк
    QLabel *m_stepCaption = nullptr;         // Label6: steps in X and T
    QLabel *m_constantsCaption = nullptr;    // Label7: the catalyst constants
    QLabel *m_bedsCaption = nullptr;         // Label8
    QLabel *m_reactorXCaption = nullptr;     // Label9: Х1н, Хк
    QLabel *m_inletCaption = nullptr;        // Label13: Т1н and the cold gas or air
    // The input fields Text1..Text23 at their number (0 unused); reached through field(Input).
    std::array<QLineEdit *, 24> m_fields{};
    QRadioButton *m_plugFlowOption = nullptr;        // Option10 "ИВ"
    QRadioButton *m_mixingOption = nullptr;          // Option11 "ИС"
    QComboBox *m_catalystList = nullptr;             // Combo1
    SvgPicture *m_catalystPicture = nullptr;         // Image1
    std::array<SvgPicture *, 4> m_schemePictures{};  // Image2..Image5: converters of programs 6 to 9

    // Results: the tables' headings, the lists and the plot with its axis captions.
    QLabel *m_listHeading = nullptr;                            // Label14, programs 1 to 5
    QLabel *m_bedHeading = nullptr;                             // Label12, programs 6 to 9
    ListHeading *m_listHeaderStrip = nullptr;                   // holds Label14 over lists 1 to 5
    ListHeading *m_bedHeaderStrip = nullptr;                    // holds Label12 over the bed lists
    std::array<QListWidget *, 9> m_resultLists{};               // List1..List9
    common::FigureView *m_temperatureConversionPlot = nullptr;  // Picture1, X(T)
    common::FigureView *m_ratePlot = nullptr;                   // Picture2, W(T)
    common::FigureView *m_contactTimePlot = nullptr;            // Picture3, X and T along a bed
    QLabel *m_yAxisTop = nullptr;                               // Label16
    QLabel *m_yAxisBottom = nullptr;                            // Label17
    QLabel *m_xAxisLeft = nullptr;                              // Label15
    QLabel *m_xAxisMiddle = nullptr;                            // Label18
    QLabel *m_xAxisRight = nullptr;                             // Label19
    QLabel *m_tAxisTop = nullptr;                               // Label20, temperature along a bed
    QLabel *m_tAxisBottom = nullptr;                            // Label21

    // Commands and help.
    QPushButton *m_runCommand = nullptr;   // Command4 "ПУСК !"
    QPushButton *m_plotCommand = nullptr;  // Command5 "График"
    QPushButton *m_backCommand = nullptr;  // Command2 "В начало"
    QPushButton *m_exitCommand = nullptr;  // Command1 "ВЫХОД"
    QLabel *m_helpCaption = nullptr;       // Label22 "SOS!!!"
    DocumentIcon *m_rulesIcon = nullptr;   // OLE2, general rules of work

    common::RememberedFields *m_remembered = nullptr;

    // Length of the contact-time axis of Picture3, set when it is renewed.
    double m_tauAxisLength = 0.0;
    bool m_tauAxisSet = false;

    // Keeps what lies under a page or panel out of reach; declared last so
    // that it goes before the controls it watches.
    common::CoverGuard m_coverGuard{this};
};

}  // namespace so2
