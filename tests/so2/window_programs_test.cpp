/*
 * Checks what the so2 window shows and keeps for each of its nine programs, driving it only
 * through widgets found by object name and reading form.state() for the model side. A table-driven
 * test compares the calculation view against one ProgramCase per program. The other tests trace
 * sequences through the start screen (option, then Command3 to open), the view (Command4 to run,
 * Command5 to plot) and Command2 back. These sequences cover the per-program memory of inputs, the
 * catalyst constants, flow-mode switches, refused runs, axis captions and the embedded pictures
 * and documents. Order matters throughout: inputs are stored only by a run, and a program's view
 * is rebuilt from its stored record when the program is chosen.
 */
#include "support/dialog_answerer.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include "so2/window_widgets.h"

#include <optional>
#include <ostream>
#include <vector>

namespace so2::testing {
namespace {

using Caption = std::optional<const char *>;  // nullopt: hidden
// The value a Caption takes when its label must be hidden; expectCaption then skips the text
// check.
const Caption hidden = std::nullopt;

// What the calculation view shows after choosing program k (first choice).
struct ProgramCase {
    // The program number; it is also the suffix of its option, OptionK, and of its result list,
    // ListK.
    int k;
    const char *title;
    // Whether the view shows the adiabatic rise: Label3 gains its last column and Text4 is shown.
    bool adRise;
    // The expected visibility of the four input frames.
    bool frame4, frame5, frame6, frame7;
    // Captions of Frame4's labels. They are compared only when frame4 is true, since they sit
    // inside that frame.
    Caption label4, label5, label6;
    std::vector<const char *> conditionFields;  // shown fields of Frame4
    // Label14 and Label12 are table headers checked for every program. Label13 is checked only
    // when Frame4 is hidden, as are text13 and text14 below.
    Caption label14, label12, label13;
    // Whether the inlet temperature fields Text13 and Text14 show, checked with label13 for
    // programs 6 to 9.
    bool text13, text14;
    // The one ImageN among Image2 to Image5 that must not be hidden; "" hides all of them.
    const char *scheme;  // shown scheme picture, "" for none
    // The one PictureN among Picture1 to Picture3 that must be shown.
    const char *plot;
    // Field name and its default text, formatted as the window writes it: comma decimals and a
    // fixed count of digits for each field.
    std::vector<std::pair<const char *, const char *>> fields;  // default texts
};

// Lets googletest name a failing parameter by its program number instead of dumping the bytes of
// the struct.
void PrintTo(const ProgramCase &c, std::ostream *os) { *os << "program " << c.k; }

// The fields of Frame4 the test checks one by one. Any of them not listed in a case's
// conditionFields must be hidden.
const char *const conditionFieldNames[] = {"Text5", "Text7", "Text8", "Text6", "Text22", "Text9", "Text10"};
// The header over the gas inputs. Its spacing is part of the compared text, and the second form
// only appends the Тад column.
const char *const gasWithoutAdRise = "Об.доли       SO2         O2                 P,атм";
const char *const gasWithAdRise = "Об.доли       SO2         O2                 P,атм                    Тад";

// clang-format off
const ProgramCase programCases[] = {
    {1, "Равновесные степени превращения Xр(Т)", false, true, false, false, false,
     hidden, "Tн      Tк", "                      Шаг по Т", {"Text6", "Text22", "Text10"},
     " T, K      Xp     Kp", hidden, hidden, false, false, "", "Picture1",
     {{"Text1", "0,1000"}, {"Text2", "0,1000"}, {"Text3", "1,00"}, {"Text6", "700,0"}, {"Text10", "10,0"},
      {"Text22", "900,0"}}},
    {2, "Скорость реакции W(T) при степени превращения х", false, true, false, true, false,
     "  Х", "Tн      Tк", "                      Шаг по Т", {"Text5", "Text6", "Text22", "Text10"},
     "T, K      W", hidden, hidden, false, false, "", "Picture2",
     {{"Text5", "0,7000"}, {"Text6", "700,0"}, {"Text10", "10,0"}, {"Text22", "900,0"}}},
    {3, "Оптимальные температуры Топт(х)", false, true, false, true, false,
     " Хн          Xк", hidden, "Шаг по Х", {"Text5", "Text7", "Text9"},
     "   X      Topt     W", hidden, hidden, false, false, "", "Picture1",
     {{"Text5", "0,500"}, {"Text7", "0,990"}, {"Text9", "0,010"}}},
    {4, "Время контакта в слое tay(х) (режимы идеального вытеснения и смешения)", true, true, true, true, false,
     " Хн          Xк", "Tн", hidden, {"Text5", "Text7", "Text6"},
     " Tau      X      T", hidden, hidden, false, false, "", "Picture3",
     {{"Text4", "200,0"}, {"Text5", "0,000"}, {"Text7", "0,600"}, {"Text6", "720,0"}}},
    {5, "Степень превращения в слое Х(tay) (режимы идеального вытеснения и смешения)", true, true, true, true,
     false, " Хн                     Tay", "Tн", hidden, {"Text5", "Text8", "Text6"},
     " Tau      X      T", hidden, hidden, false, false, "", "Picture3",
     {{"Text4", "200,0"}, {"Text5", "0,000"}, {"Text8", "0,600"}, {"Text6", "720,0"}}},
    {6, "Оптимизация многослойного реактора с промежуточными теплообменниками ", true, false, true, true, true,
     hidden, hidden, hidden, {},
     hidden, " Слой         Xi        Ti       Tay", hidden, false, false, "Image2", "Picture1",
     {{"Text1", "0,0750"}, {"Text2", "0,1100"}, {"Text4", "214,0"}, {"Text11", "4"}, {"Text12", "0,000"},
      {"Text13", "713,0"}, {"Text23", "0,970"}, {"Text15", "753"}}},
    {7, "Оптимизация многослойного реактора с вводом холодного газа после 1-го слоя ", true, false, false, true,
     true, hidden, hidden, hidden, {},
     hidden, " Слой        Xiн       Хiк       Tiн       Tiк        Tay       Vгаз", "Т1н       Тхг", true, true, "Image3",
     "Picture1", {{"Text11", "5"}, {"Text13", "713,0"}, {"Text14", "490,0"}, {"Text23", "0,970"}}},
    {8, "Оптимизация многослойного реактора с вводом холодного воздуха между слоями катализатора ", true, false,
     false, true, true, hidden, hidden, hidden, {},
     hidden, " Слой       Xiн       Хiк       Tiн       Tiк        Tay       Vгаз    Tay·V     SO2      O2", "Т1н       Тхв", true, true, "Image4",
     "Picture1",
     {{"Text1", "0,0850"}, {"Text4", "243,0"}, {"Text13", "693,0"}, {"Text14", "490,0"}, {"Text16", "1,45"}}},
    {9, "Оптимизация второй ступени в системе ДК/ДА", true, false, false, true, true, hidden, hidden, hidden, {},
     hidden, " Слой       Xiн       Хiк       Tiн       Tiк       Tay", hidden, false, false, "Image5", "Picture1",
     {{"Text1", "0,0150"}, {"Text2", "0,0600"}, {"Text4", "43,0"}, {"Text11", "2"}, {"Text23", "0,900"},
      {"Text17", "126,4"}}},
};
// clang-format on

class ProgramConfiguration : public WindowTest, public ::testing::WithParamInterface<ProgramCase> {
protected:
    // Checks that a label is shown exactly when a caption is given. Its text is compared only in
    // that case, and the label name is streamed to identify the failure.
    void expectCaption(const char *label, const Caption &caption)
    {
        EXPECT_EQ(shown(QString::fromLatin1(label)), caption.has_value()) << label;
        if (caption) {
            EXPECT_EQ(get<QLabel>(QString::fromLatin1(label))->text(), QString::fromUtf8(*caption)) << label;
        }
    }
};

TEST_P(ProgramConfiguration, ViewFollowsTheChosenProgram)
{
    const ProgramCase &c = GetParam();
    // Another program first, so that nothing is left from the start state.
    get<QRadioButton>(QStringLiteral("Option%1").arg(c.k == 7 ? 5 : 7))->click();
    // Chooses program k after another program, so each case tests a real switch. For k = 7 the
    // other program is 5, since a second click on Option7 would change nothing.
    get<QRadioButton>(QStringLiteral("Option%1").arg(c.k))->click();

    // Choosing a program on the start screen already sets programNo and rebuilds the view, before
    // Command3 opens it.
    EXPECT_EQ(form.state().programNo, c.k);
    EXPECT_EQ(get<QLabel>("Label2")->text(), QString::fromUtf8(c.title));
    EXPECT_EQ(get<QLabel>("Label3")->text(), QString::fromUtf8(c.adRise ? gasWithAdRise : gasWithoutAdRise));
    EXPECT_EQ(shown("Text4"), c.adRise);
    EXPECT_EQ(shown("Frame4"), c.frame4);
    EXPECT_EQ(shown("Frame5"), c.frame5);
    EXPECT_EQ(shown("Frame6"), c.frame6);
    EXPECT_EQ(shown("Frame7"), c.frame7);
    // Frame4 holds the condition inputs of programs 1 to 5. Programs 6 to 9 show their inlet
    // temperatures instead, so the Label13/Text13/Text14 checks apply only there.
    if (c.frame4) {
        expectCaption("Label4", c.label4);
        expectCaption("Label5", c.label5);
        expectCaption("Label6", c.label6);
        for (const char *name : conditionFieldNames) {
            // A condition field is expected shown only when its name is in the case's list. Names
            // are compared with qstrcmp because they are plain C strings.
            const bool expected = std::find_if(c.conditionFields.begin(), c.conditionFields.end(), [&](const char *f) {
                                      return qstrcmp(f, name) == 0;
                                  }) != c.conditionFields.end();
            EXPECT_EQ(shown(QString::fromLatin1(name)), expected) << name;
        }
    } else {
        expectCaption("Label13", c.label13);
        EXPECT_EQ(shown("Text13"), c.text13);
        EXPECT_EQ(shown("Text14"), c.text14);
    }
    expectCaption("Label14", c.label14);
    expectCaption("Label12", c.label12);
    // Uses isHidden, the widget's own hide flag. For programs 1 to 5, whose scheme is "", every
    // image from Image2 to Image5 must be hidden.
    for (int n = 2; n <= 5; ++n) {
        const QString image = QStringLiteral("Image%1").arg(n);
        EXPECT_EQ(get(image)->isHidden(), image != QString::fromLatin1(c.scheme)) << n;
    }
    // Exactly the named plot picture is shown, and the other two are not.
    for (int n = 1; n <= 3; ++n) {
        const QString picture = QStringLiteral("Picture%1").arg(n);
        EXPECT_EQ(shown(picture), picture == QString::fromLatin1(c.plot)) << n;
    }
    // Programs 1 to 5 show their own list; every other list is hidden.
    for (int n = 1; n <= 9; ++n)
        if (n != c.k || c.k <= 5) {
            EXPECT_EQ(shown(QStringLiteral("List%1").arg(n)), n == c.k) << n;
        }
    // Every listed field must hold its default text right after the choice, since no run has
    // stored other inputs yet.
    for (const auto &[field, text] : c.fields)
        EXPECT_EQ(get<QLineEdit>(QString::fromLatin1(field))->text(), QString::fromUtf8(text)) << field;
}

// One test per row of programCases, each named through PrintTo.
INSTANTIATE_TEST_SUITE_P(NinePrograms, ProgramConfiguration, ::testing::ValuesIn(programCases));

TEST_F(WindowTest, StartScreenWaitsForAProgram)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vendara - окисление SO2"));
    EXPECT_TRUE(shown("Frame1"));
    EXPECT_FALSE(shown("Command2"));
    auto *start = get<QPushButton>("Command3");
    // Command3 stays disabled until a program is chosen, and its tooltip is not empty while it is.
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(start->toolTip().isEmpty());
    const QStringList catalysts = {QStringLiteral("СВД"), QStringLiteral("ИК-4"), QStringLiteral("'Классический'"),
                                   QStringLiteral("Новый")};
    auto *combo = get<QComboBox>("Combo1");
    // The catalyst list holds exactly four entries, in this order. Index 3 is the new catalyst
    // whose constants are typed by hand.
    ASSERT_EQ(combo->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(combo->itemText(i), catalysts[i]);
    // The gas constant in the state's kinetics is set before any program is chosen. It is compared
    // as a float.
    EXPECT_FLOAT_EQ(form.state().kinetics.gasConst, 0.00819f);

    get<QRadioButton>("Option3")->click();
    EXPECT_TRUE(start->isEnabled());
    start->click();
    // Opening the view hides the start screen and shows the back and run commands.
    EXPECT_FALSE(shown("Frame1"));
    EXPECT_TRUE(shown("Command2"));
    EXPECT_TRUE(shown("Command4"));
    EXPECT_FALSE(shown("Command5"));  // nothing computed yet
    get<QPushButton>("Command2")->click();
    // Going back restores the start screen and hides the view's commands again.
    EXPECT_TRUE(shown("Frame1"));
    EXPECT_FALSE(shown("Command2"));
    EXPECT_FALSE(shown("Command4"));
}

TEST_F(WindowTest, AxisLabelsOfTheCalculationView)
{
    struct Case {
        int k;
        const char *label16;
        bool temperatureAxis;  // Label15 and Label18 shown, Label20 and Label21 hidden
        const char *label19;
    };
    // Programs 4 and 5 plot against contact time. Their horizontal axis is captioned Tay, and the
    // temperature captions Label15 and Label18 give way to Label20 and Label21. The others plot
    // from 700 to 900 K.
    const Case cases[] = {{1, " X 1", true, "900 T,K"},
                          {2, "W 1", true, "900 T,K"},
                          {4, " X 1", false, "    Tay"},
                          {5, " X 1", false, "    Tay"},
                          {8, " X 1", true, "900 T,K"}};
    for (const Case &c : cases) {
        // Each case starts with Command2, because the program options sit on the start screen, and
        // then opens the view with Command3.
        get<QPushButton>("Command2")->click();
        get<QRadioButton>(QStringLiteral("Option%1").arg(c.k))->click();
        get<QPushButton>("Command3")->click();
        EXPECT_EQ(get<QLabel>("Label16")->text(), QString::fromUtf8(c.label16)) << c.k;
        EXPECT_EQ(get<QLabel>("Label19")->text(), QString::fromUtf8(c.label19)) << c.k;
        EXPECT_EQ(shown("Label15"), c.temperatureAxis) << c.k;
        EXPECT_EQ(shown("Label18"), c.temperatureAxis) << c.k;
        EXPECT_EQ(shown("Label20"), !c.temperatureAxis) << c.k;
        EXPECT_EQ(shown("Label21"), !c.temperatureAxis) << c.k;
        if (c.temperatureAxis)
            EXPECT_EQ(get<QLabel>("Label15")->text(), QStringLiteral(" 700"));
        else
            EXPECT_EQ(get<QLabel>("Label20")->text(), QStringLiteral("T  870"));
    }
}

TEST_F(WindowTest, ProgramRemembersTheInputsOfItsLastRun)
{
    get<QRadioButton>("Option2")->click();
    auto *x = get<QLineEdit>("Text5");
    // The text is typed into program 2 without a run.
    x->setText(QStringLiteral("0,5"));
    get<QRadioButton>("Option3")->click();
    get<QRadioButton>("Option2")->click();
    EXPECT_EQ(x->text(), QStringLiteral("0,7000"));  // typed but never run: lost

    // Program 2 is opened, catalyst index 0 chosen and two fields changed. The run at Command4
    // then stores these inputs as program 2's record.
    get<QPushButton>("Command3")->click();
    get<QComboBox>("Combo1")->setCurrentIndex(0);
    x->setText(QStringLiteral("0,5"));
    get<QLineEdit>("Text3")->setText(QStringLiteral("2"));
    get<QPushButton>("Command4")->click();
    get<QPushButton>("Command2")->click();
    get<QRadioButton>("Option3")->click();
    EXPECT_EQ(x->text(), QStringLiteral("0,500"));  // program 3's own start conversion
    get<QRadioButton>("Option2")->click();
    // Back on program 2, the run's inputs return, rewritten to the field's digits: "0,5" becomes
    // "0,5000" and "2" becomes "2,00".
    EXPECT_EQ(x->text(), QStringLiteral("0,5000"));
    EXPECT_EQ(get<QLineEdit>("Text3")->text(), QStringLiteral("2,00"));
    EXPECT_EQ(get<QComboBox>("Combo1")->currentIndex(), 0);
    // programInputs is indexed by the program number. The catalyst is stored as 1 for combo index
    // 0, one above the index.
    EXPECT_EQ(form.state().programInputs[2].catalyst, 1);
}

TEST_F(WindowTest, FirstRunOfProgram2AsksForACatalyst)
{
    get<QRadioButton>("Option2")->click();
    // Program 2 starts with no catalyst chosen, index -1.
    EXPECT_EQ(get<QComboBox>("Combo1")->currentIndex(), -1);
    get<QPushButton>("Command3")->click();
    testing_support::DialogAnswerer answerer;
    // The run then asks one plain question with only an OK button. The answer leaves msgAnswer at
    // None, List2 empty and no plot command.
    get<QPushButton>("Command4")->click();
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, QStringLiteral("Реакция без катализатора?"));
    EXPECT_EQ(answerer.last().title, QStringLiteral("Катализатор"));
    EXPECT_EQ(answerer.last().icon, QMessageBox::NoIcon);
    EXPECT_EQ(answerer.last().buttons, QMessageBox::Ok);
    EXPECT_EQ(form.state().msgAnswer, MessageAnswer::None);
    EXPECT_EQ(get<QListWidget>("List2")->count(), 0);
    EXPECT_FALSE(shown("Command5"));
}

TEST_F(WindowTest, CatalystListFillsTheConstants)
{
    get<QRadioButton>("Option3")->click();
    auto *combo = get<QComboBox>("Combo1");
    combo->setCurrentIndex(0);
    // Constants of catalyst index 0 in Text15 to Text21, seven fields in order, each read-only.
    const char *svd[7] = {"753", "1,35", "176,7", "58,6", "0", "713", "803"};
    for (int c = 0; c < 7; ++c) {
        auto *field = get<QLineEdit>(QStringLiteral("Text%1").arg(15 + c));
        EXPECT_EQ(field->text(), QString::fromLatin1(svd[c]));
        EXPECT_TRUE(field->isReadOnly());
    }
    // Index 3, the new catalyst, empties all seven fields and makes them editable.
    combo->setCurrentIndex(3);
    for (int c = 0; c < 7; ++c) {
        auto *field = get<QLineEdit>(QStringLiteral("Text%1").arg(15 + c));
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_FALSE(field->isReadOnly());
    }
    // Empty, the field is marked and its tooltip says so above its unit;
    // with a number typed, the unit alone.
    EXPECT_EQ(get<QLineEdit>("Text16")->toolTip(),
              QStringLiteral(
                  "Вводите цифры! Десятичное число через запятую или точку! Пример: 12,3!\nКонстанта скорости, 1/с"));
    // Once a number is typed, the mark and the typing hint leave the tooltip.
    get<QLineEdit>("Text16")->setText(QStringLiteral("1,2"));
    EXPECT_EQ(get<QLineEdit>("Text16")->toolTip(), QStringLiteral("Константа скорости, 1/с"));
}

TEST_F(WindowTest, NewCatalystIsKeptPerProgram)
{
    // Constants typed for the new catalyst in Text15 to Text21. The run stores them with program 2
    // only.
    const char *typed[7] = {"753", "1,5", "100", "58,6", "0", "713", "803"};
    get<QRadioButton>("Option2")->click();
    get<QPushButton>("Command3")->click();
    get<QComboBox>("Combo1")->setCurrentIndex(3);
    for (int c = 0; c < 7; ++c)
        get<QLineEdit>(QStringLiteral("Text%1").arg(15 + c))->setText(QString::fromLatin1(typed[c]));
    get<QPushButton>("Command4")->click();
    // The run succeeded, so the typed constants were accepted and kept in program 2's record.
    EXPECT_GT(get<QListWidget>("List2")->count(), 0);

    get<QPushButton>("Command2")->click();
    get<QRadioButton>("Option3")->click();
    get<QComboBox>("Combo1")->setCurrentIndex(3);
    EXPECT_TRUE(get<QLineEdit>("Text16")->text().isEmpty());  // not seen in program 3

    get<QRadioButton>("Option2")->click();  // its run stored catalyst 4
    EXPECT_EQ(get<QComboBox>("Combo1")->currentIndex(), 3);
    EXPECT_EQ(get<QLineEdit>("Text16")->text(), QStringLiteral("1,5"));
    // The restored constants stay editable, because the stored catalyst is the new one.
    EXPECT_FALSE(get<QLineEdit>("Text16")->isReadOnly());
}

TEST_F(WindowTest, Program6FlowModeSwitchesItsInletTemperature)
{
    get<QRadioButton>("Option6")->click();
    // Program 6 starts in ideal mixing, Option11, with Text13 and its caption hidden.
    EXPECT_TRUE(get<QRadioButton>("Option11")->isChecked());
    EXPECT_FALSE(get<QRadioButton>("Option10")->isChecked());
    EXPECT_FALSE(shown("Text13"));
    EXPECT_FALSE(shown("Label13"));
    // Plug flow shows Text13 with its caption and switches Label12 to the six-column header.
    get<QRadioButton>("Option10")->click();
    EXPECT_EQ(form.state().flowMode, FlowMode::PlugFlow);
    EXPECT_TRUE(shown("Text13"));
    EXPECT_EQ(get<QLabel>("Label13")->text(), QStringLiteral("Т1н"));
    EXPECT_EQ(get<QLabel>("Label12")->text(),
              QStringLiteral(" Слой        Xiн       Хiк       Tiн       Tiк        Tay"));
    // The record keeps its mode until a run accepts the new one.
    EXPECT_EQ(form.state().programInputs[6].flowMode, FlowMode::IdealMixing);

    // Back to program 6 after program 7 changed the headers: they follow the mode again.
    get<QRadioButton>("Option7")->click();
    // Choosing program 6 again rebuilds the view from its record, whose mode is still ideal
    // mixing. The shorter header and the hidden Text13 return even though plug flow was clicked
    // before.
    get<QRadioButton>("Option6")->click();
    EXPECT_EQ(get<QLabel>("Label12")->text(), QStringLiteral(" Слой         Xi        Ti       Tay"));
    EXPECT_FALSE(shown("Text13"));
}

TEST_F(WindowTest, FlowModeInBedProgramsChangesOnlyTheMode)
{
    get<QRadioButton>("Option4")->click();
    // Program 4 starts in plug flow, Option10.
    EXPECT_TRUE(get<QRadioButton>("Option10")->isChecked());
    const QString header = get<QLabel>("Label14")->text();
    // For a single bed, switching the mode changes only state().flowMode. The record keeps
    // PlugFlow until a run, and neither the header nor Frame7 changes.
    get<QRadioButton>("Option11")->click();
    EXPECT_EQ(form.state().flowMode, FlowMode::IdealMixing);
    EXPECT_EQ(form.state().programInputs[4].flowMode, FlowMode::PlugFlow);
    EXPECT_EQ(get<QLabel>("Label14")->text(), header);
    EXPECT_FALSE(shown("Frame7"));
}

TEST_F(WindowTest, RefusedRunKeepsTheEarlierTable)
{
    get<QRadioButton>("Option1")->click();
    get<QPushButton>("Command3")->click();
    get<QPushButton>("Command4")->click();
    auto *list = get<QListWidget>("List1");
    ASSERT_EQ(list->count(), 21);  // 700 to 900 K by 10
    EXPECT_EQ(list->item(0)->text().left(5), QStringLiteral("700,0"));
    EXPECT_TRUE(shown("Command5"));

    testing_support::DialogAnswerer answerer;
    // "0,1%" is no number, so the run is refused with the number-format dialog. The 21 earlier
    // rows and the plot command stay, and msgAnswer stays None.
    get<QLineEdit>("Text1")->setText(QStringLiteral("0,1%"));
    get<QPushButton>("Command4")->click();
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().title, QStringLiteral("Ошибка записи числа!"));
    EXPECT_EQ(list->count(), 21);
    EXPECT_TRUE(shown("Command5"));
    EXPECT_EQ(form.state().msgAnswer, MessageAnswer::None);

    // Back to the start and in again: the old table can still be plotted.
    get<QPushButton>("Command2")->click();
    // The start screen hides the plot command. Reopening the view shows it again, because the
    // earlier table is still in List1.
    EXPECT_FALSE(shown("Command5"));
    get<QPushButton>("Command3")->click();
    EXPECT_TRUE(shown("Command5"));
    EXPECT_EQ(list->count(), 21);
}

TEST_F(WindowTest, BedListShowsWhenTheViewOpens)
{
    // List9 stays hidden while program 9 is only chosen on the start screen.
    get<QRadioButton>("Option9")->click();
    EXPECT_FALSE(shown("List9"));
    get<QPushButton>("Command3")->click();
    EXPECT_TRUE(shown("List9"));
    get<QPushButton>("Command4")->click();
    EXPECT_EQ(get<QListWidget>("List9")->count(), 2);  // two beds
    get<QPushButton>("Command2")->click();
    // Going back hides the list again.
    EXPECT_FALSE(shown("List9"));
}

}  // namespace
}  // namespace so2::testing

namespace so2::testing {
namespace {

TEST_F(WindowTest, PicturesAndDocumentsAreFoundByName)
{
    // The form is shown and exposed before the scroll positions of the help text and the icon's
    // double-click are checked.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Each of Image1 to Image5 has loaded its picture.
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(get<SvgPicture>(QStringLiteral("Image%1").arg(n))->hasPicture()) << n;
    auto *help = get<QTextBrowser>("OLE1");
    EXPECT_FALSE(help->toPlainText().trimmed().isEmpty());
    // Choosing a program scrolls its section to the top of the viewport.
    get<QRadioButton>("Option9")->click();
    // Program 9's section lies further down the help text than program 1's. Choosing program 1
    // afterwards must scroll back up by more than 200.
    const int last = help->verticalScrollBar()->value();
    get<QRadioButton>("Option1")->click();
    const int first = help->verticalScrollBar()->value();
    EXPECT_GT(last, first + 200);

    auto *icon = get<DocumentIcon>("OLE2");
    // The icon has no document window until its first double-click, which creates and shows it
    // with a non-empty text browser inside.
    EXPECT_EQ(icon->documentWindow(), nullptr);
    QTest::mouseDClick(icon, Qt::LeftButton);
    ASSERT_NE(icon->documentWindow(), nullptr);
    EXPECT_TRUE(icon->documentWindow()->isVisible());
    auto *rules = icon->documentWindow()->findChild<QTextBrowser *>();
    ASSERT_NE(rules, nullptr);
    EXPECT_FALSE(rules->toPlainText().trimmed().isEmpty());
    icon->documentWindow()->close();
}

}  // namespace
}  // namespace so2::testing
