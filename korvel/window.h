#pragma once

#include "common/cover_guard.h"
#include "korvel/instructor_login.h"
#include "korvel/register_backend.h"
#include "korvel/state.h"
#include "korvel/window_marquee.h"

#include <QCoreApplication>
#include <QString>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTextBrowser;
class QTableWidget;
class QTreeWidget;
class QTimer;

namespace korvel {

// The operator trainer's one window: start view, panels laid over it, the
// run clock and the control panel. The plant and the run rules are in the core.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(const QString &resultsFolder = QCoreApplication::applicationDirPath(), QWidget *parent = nullptr);
    ~Form1() override;

    const State &state() const { return state_; }

    // Time of day as a fraction of a day, and a uniform draw from [0, 1);
    // tests replace them to fix the clock and the variant.
    std::function<double()> timeOfDay;
    std::function<double()> randomDraw;

public slots:
    void Timer1_Timer();
    void Timer2_Timer();

private:
    // Construction of the controls, panel by panel.
    void buildStartView();
    void buildSchemeAndStatus();
    void buildControlPanel();
    void buildOutcomeWidgets();
    void buildRegisterPanel();
    void buildHelpPanels();
    void connectControls();
    void startUp();

    // Start view and run.
    void Command2_Click();
    void Command6_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command8_Click();
    void Command9_Click();
    void Command1_Click();
    void Command10_Click();
    void stopRun();
    void disturb();
    void showReport();
    void endOfRunDisplay();
    void showSchemePicture(QWidget *picture);
    void placeMarquee();

    // Description panel.
    void Command7_Click();
    void Option_Click(int page);
    void Option7_Click();
    void VScroll1_Change(int value);

    // Register and results panels (window_register.cpp, window_outcome.cpp)
public:
    // Work factor of the password hashes this window makes; tests lower it.
    static int passwordIterations;

private:
    void loadRegister();
    // Before leaving: a run still going is stopped first (a control run is
    // recorded as refused) and anything not yet stored is written. False when
    // it could not be and the user chose to stay.
    bool saveRegister();
    // Applies this copy's change to the stored register at once.
    void registerChanged(const RegisterChanges &change);
    bool storeUnsaved(bool quiet);
    void takeStoredRegister();
    // The same, shown in the open panel: what leaves the program is the register as stored.
    void showStoredRegister();
    void insertRecord();
    // From its disturbance on, a control run is in the register as «Отказ»;
    // its end or stop replaces that record under the same id, so that killing
    // the program cannot escape a graded run.
    void recordRunAsRefused();
    void recordStoppedRun();
    void presentOutcome();
    // "Пуск !" in control: refuses a name or group the results file cannot hold.
    bool traineeDataAccepted();
    void closeEvent(QCloseEvent *event) override;
    void Text1_KeyPress();
    void Text16_KeyPress();
    void List3_Click();
    void Option8_Click();
    void Option9_Click();
    void Option10_Click();
    void Option11_Click();
    void Command13_Click();
    void Command11_Click();
    void Command12_Click();
    void chooseResults();
    void showRegisterOptions(bool shown);
    void askForNewPassword(const QString &prompt);
    void showRegisterStatus();
    void openRegisterPanel(bool entered);
    bool passwordLost() const;
    // Password hashing runs off the window's thread under the wait cursor.
    template <class Result>
    void runPasswordWork(std::function<Result()> work, std::function<void(const Result &)> done);

    std::shared_ptr<RegisterBackend> registerStore_;
    RegisterChanges unsaved_;                // changes not yet stored
    std::optional<RecordFields> runRecord_;  // the «Отказ» of the control run under way
    QLabel *registerStatus_ = nullptr;       // where the file is kept and what was wrong with it
    QStringList registerProblems_;
    QString readOnlyReason_;   // why the register cannot be changed, empty when it can
    QString lastSaveFailure_;  // why the last save did not go through, empty after a success
    InstructorLogin login_;
    bool leaving_ = false;  // "ВЫХОД" or the close button was accepted
    struct PasswordThread {
        QPointer<QThread> thread;
        ~PasswordThread();  // a hash still running is waited for
    } passwordWork_;
    // End of the register and results block.

    // Results out (window_export.cpp): the attempts of a run, its results
    // page, and the register for the instructor.
    void buildExportActions();
    void buildKeys();  // window_keys.cpp
    void exportRegister();
    void saveRunResults();

    template <class W>
    W *place(QWidget *parent, const char *name, int left, int top, int width, int height);

    State state_;
    Marquee marquee_;
    QString resultsFolder_;
    double dpi_;

    // Start view.
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr,
                *Command7 = nullptr, *Command8 = nullptr, *Command9 = nullptr, *Command11 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text11 = nullptr, *Text13 = nullptr,
              *Text15 = nullptr;
    QTimer *Timer1 = nullptr, *Timer2 = nullptr;

    // Scheme panel and status strip.
    QGroupBox *Frame7 = nullptr;
    QWidget *Image1 = nullptr, *Image3 = nullptr, *Image4 = nullptr, *Image5 = nullptr;
    QFrame *Frame8 = nullptr;
    QLabel *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr;

    // Control panel.
    QGroupBox *Frame9 = nullptr;
    QLabel *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label19 = nullptr;
    QLineEdit *Text4 = nullptr, *Text14 = nullptr;
    std::array<QLineEdit *, 3> regulatorFields{};  // Text5, Text6, Text7
    std::array<QLineEdit *, 3> actionFields{};     // Text8, Text9, Text10
    QPushButton *Command10 = nullptr;

    // Results panel and grade panel.
    QGroupBox *Frame10 = nullptr;
    QLabel *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr;
    QTextBrowser *OLE8 = nullptr;
    QListWidget *List1 = nullptr, *List2 = nullptr;
    QTableWidget *Text12 = nullptr;  // the attempts table
    QPushButton *Command12 = nullptr;
    QFrame *Frame11 = nullptr, *Shape1 = nullptr;
    QLabel *Label17 = nullptr, *Label18 = nullptr;

    // Register panel.
    QGroupBox *Frame1 = nullptr, *Frame12 = nullptr;
    QLabel *Label20 = nullptr, *Label21 = nullptr;
    QTreeWidget *List3 = nullptr;
    QRadioButton *Option8 = nullptr, *Option9 = nullptr, *Option10 = nullptr, *Option11 = nullptr;
    QPushButton *Command13 = nullptr;
    QLineEdit *Text16 = nullptr;

    // "Что это ?" panel.
    QGroupBox *Frame2 = nullptr, *Frame4 = nullptr;
    QFrame *Frame3 = nullptr;
    QWidget *Image2 = nullptr;
    QTextBrowser *OLE1 = nullptr;
    QPushButton *Command6 = nullptr;

    // Description panel.
    QGroupBox *Frame5 = nullptr;
    QFrame *Frame6 = nullptr;
    std::array<QRadioButton *, 6> pageOptions{};  // Option1..Option6
    QPushButton *Option7 = nullptr;
    std::array<QTextBrowser *, 6> pages{};  // OLE2..OLE7
    std::array<int, 6> pageLowerEnd{};      // lowest scroll value of each page, twips
    QScrollBar *VScroll1 = nullptr;

    // Keeps what lies under a page or panel out of reach; declared last so
    // that it goes before the controls it watches.
    common::CoverGuard coverGuard_{this};
};

}  // namespace korvel
