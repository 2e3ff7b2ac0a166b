// The interface in English and in Swedish: the language the desktop and the setting choose, and
// every text of the window, its menus, its dialogs and the core in the language in use, switched
// while the window is open.
#include "app/form.h"
#include "document/undo.h"
#include "editing/key_commands.h"
#include "gui/instructions_window.h"
#include "gui/isolated_settings.h"
#include "gui/keyboard_help.h"
#include "gui/language.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "gui/palette_list.h"
#include "gui/parts_list_window.h"
#include "gui/qt_host.h"
#include "gui/share_menu.h"
#include "gui/work_progress.h"
#include "io/colour_cells.h"
#include "io/instructions.h"
#include "io/parts_list.h"
#include "platform/texts.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

namespace tegvald
{

namespace
{

TEST(LanguageOfDesktop, EnglishOnlyWhenItComesBeforeSwedish)
{
    const struct {
        const char* Name;
        QStringList UiLanguages;
        TLanguage Expected;
    } cases[] = {
        { "EnglishFirst", { "en-US", "sv-SE" }, TLanguage::English },
        { "SwedishFirst", { "sv-SE", "en-US" }, TLanguage::Swedish },
        { "NeitherIsSwedish", { "de-DE" }, TLanguage::Swedish },
        { "CLocale", { "C" }, TLanguage::Swedish },
        { "EnglishAfterGerman", { "de", "en" }, TLanguage::English },
        { "UnderscoreSpelling", { "en_GB" }, TLanguage::English },
        { "SwedishOfFinlandBeforeEnglish", { "fi", "sv-FI", "en" }, TLanguage::Swedish },
        { "Nothing", {}, TLanguage::Swedish },
        { "EnglishLookalikeIsNoEnglish", { "eng-x", "enx" }, TLanguage::Swedish },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageOfDesktop(c.UiLanguages), c.Expected) << c.Name;
}

TEST(ChosenLanguage, TheSettingWinsOverTheDesktop)
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    EXPECT_EQ(ChosenLanguage(settings, { "en-US" }), TLanguage::English);
    SaveLanguage(settings, TLanguage::Swedish);
    EXPECT_EQ(ChosenLanguage(settings, { "en-US" }), TLanguage::Swedish);
    SaveLanguage(settings, TLanguage::English);
    EXPECT_EQ(ChosenLanguage(settings, { "sv-SE" }), TLanguage::English);
    EXPECT_EQ(ChosenLanguage(settings, { "C" }), TLanguage::English);
}

// One text the user can read, and where it is.
struct TShownText {
    std::string Where;
    QString Text;
};

void Add(std::vector<TShownText>& texts, const std::string& where, const QString& text)
{
    if (!text.isEmpty())
        texts.push_back({ where, text });
}

// Every text of a window and of the widgets in it: titles, tooltips, the names assistive tools read,
// the texts of buttons, check boxes and labels, the menus with their commands, the tables' headers
// and cells, the lists' items.
void CollectTexts(QWidget& window, std::vector<TShownText>& texts)
{
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        // A window of its own beside this one is walked on its own, so that the walk keeps its order
        // when one is made again.
        for (QWidget* w = widget; w != &window; w = w->parentWidget()) {
            if (w->isWindow()) {
                widget = nullptr;
                break;
            }
        }
        // The scroll buttons of a tab bar are Qt's own, named from Qt's catalogue.
        if (!widget || qobject_cast<QTabBar*>(widget->parentWidget()))
            continue;
        const std::string where
            = widget->metaObject()->className() + std::string(" ") + widget->objectName().toStdString();
        if (widget->isWindow())
            Add(texts, where + " title", widget->windowTitle());
        Add(texts, where + " tooltip", widget->toolTip());
        Add(texts, where + " assistive name", widget->accessibleName());
        Add(texts, where + " assistive description", widget->accessibleDescription());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            Add(texts, where + " text", button->text());
        if (auto* label = qobject_cast<QLabel*>(widget))
            Add(texts, where + " text", label->text());
        // A menu without a title is the menu bar's own overflow, which repeats the menus.
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && !menu->title().isEmpty()) {
            Add(texts, where + " menu", menu->title());
            for (const QAction* action : menu->actions())
                Add(texts, where + " command", action->text());
        }
        // A palette page's items are the codes of the pieces it draws, not texts.
        if (auto* list = qobject_cast<QListWidget*>(widget); list && !qobject_cast<TPaletteList*>(widget)) {
            for (int row = 0; row < list->count(); ++row)
                Add(texts, where + " item", list->item(row)->text());
        }
        if (auto* pages = qobject_cast<QTabWidget*>(widget)) {
            for (int page = 0; page < pages->count(); ++page)
                Add(texts, where + " page", pages->tabText(page));
        }
        if (auto* table = qobject_cast<QTableWidget*>(widget)) {
            for (int column = 0; column < table->columnCount(); ++column) {
                if (const QTableWidgetItem* header = table->horizontalHeaderItem(column))
                    Add(texts, where + " header", header->text());
                for (int row = 0; row < table->rowCount(); ++row) {
                    if (const QTableWidgetItem* item = table->item(row, column))
                        Add(texts, where + " cell", item->text());
                }
            }
        }
    }
}

// The core's own texts that reach the screen or a file the user reads.
void CollectCoreTexts(std::vector<TShownText>& texts)
{
    for (const TKeyCommand& command : KeyCommands()) {
        Add(texts, "keys", QString::fromStdString(command.Keys));
        Add(texts, "key action", QString::fromStdString(command.Action));
    }
    for (std::size_t kind = 0; kind < StepKindCount; ++kind) {
        for (const std::size_t pieces : { 1, 3 })
            Add(texts, "step", QString::fromStdString(StepName(static_cast<TStepKind>(kind), pieces)));
    }
    for (const TColourCell& cell : ColourCells()) {
        Add(texts, "colour", QString::fromStdString(ColourNameOf(cell.Color, false)));
        Add(texts, "colour", QString::fromStdString(ColourNameOf(cell.Color, true)));
    }
    Add(texts, "step caption", QString::fromStdString(StepCaption(3, 41)));
    Add(texts, "floating step", QCoreApplication::translate("Instructions", FloatingStepNote));
    Add(texts, "steps header", QString::fromStdString(StepsCsv({})));
}

// Texts that read the same in both languages: no word at all ("+", "x", "0"), a name, or a word
// that English and Swedish share.
bool SameInBothLanguages(const QString& text)
{
    static const std::set<QString> shared { "OK", "Tegvald", "Orange", "Svenska", "English", "Enter", "Insert", "Esc",
        "End", "Home", "F12", "Page Up, Page Down", "F, G, H", "C, E", "S", "T", "B", "O", "Z", "R", "o", "x", "Ctrl+N",
        "Ctrl+O", "Ctrl+S", "Ctrl+P", "Ctrl+Q", "Ctrl+Z", "Ctrl+X", "Ctrl+C", "Ctrl+V", "Ctrl+D", "Ctrl+A", "K",
        "Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+D" };
    if (shared.count(text) > 0)
        return true;
    // A colour as its hex code, "#ff8000".
    if (text.size() == 7 && text.startsWith(QLatin1Char('#')) && std::all_of(text.begin() + 1, text.end(), [](QChar c) {
            return QStringLiteral("0123456789abcdef").contains(c);
        }))
        return true;
    if (text.size() == 2 && text.at(0) == QLatin1Char('F') && text.at(1).isDigit())
        return true;
    if (text.size() == 3 && text.startsWith(QLatin1Char('F')) && text.at(1).isDigit() && text.at(2).isDigit())
        return true;
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// What is left Swedish in the English texts: a Swedish letter, or a text that is still the Swedish
// one where the two languages do not share it.
std::vector<std::string> LeftSwedish(const std::vector<TShownText>& swedish, const std::vector<TShownText>& english)
{
    std::vector<std::string> found;
    if (swedish.size() != english.size()) {
        found.push_back("the two languages show " + std::to_string(swedish.size()) + " and "
            + std::to_string(english.size()) + " texts");
        return found;
    }
    for (std::size_t i = 0; i < english.size(); ++i) {
        const QString& text = english[i].Text;
        const bool swedishLetter
            = std::any_of(text.begin(), text.end(), [](QChar c) { return QStringLiteral("åäöÅÄÖ").contains(c); });
        if (swedishLetter || (text == swedish[i].Text && !SameInBothLanguages(text)))
            found.push_back(english[i].Where + ": " + text.toStdString());
    }
    return found;
}

// The window with its keyboard help, parts list, building instructions, picture size and progress
// display open through the switch of language, and the question before unsaved work is lost, made
// in the language in use.
class TranslatedWindow : public ::testing::Test
{
protected:
    TIsolatedSettings Settings;
    TQtHost Host;
    TForm1 Form { Host };
    TMainWindow Window { Form, Host };
    // Beside the editor, as the menu opens them.
    std::unique_ptr<TPartsListWindow> PartsList;
    std::unique_ptr<TInstructionsWindow> Instructions;
    std::unique_ptr<TPictureSizeDialog> PictureSize;
    std::unique_ptr<QDialog> Progress;

    void SetUp() override
    {
        Window.resize(640, 480);
        Window.show();
        for (QAction* action : Window.Menu()->findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("Mus och tangenter"))
                action->trigger();
        }
        ASSERT_NE(Window.Menu()->KeyboardHelpWindow(), nullptr);
        PartsList = std::make_unique<TPartsListWindow>(Form, &Window);
        Instructions = std::make_unique<TInstructionsWindow>(Form, &Window);
        PictureSize = std::make_unique<TPictureSizeDialog>(QSize(640, 480), &Window);
        Progress = ProgressWindowShowing(&Window, "Läser in", 3000, 12000);
        for (QWidget* open : OpenWindows())
            open->show();
    }

    std::vector<QWidget*> OpenWindows() const
    {
        return { PartsList.get(), Instructions.get(), PictureSize.get(), Progress.get() };
    }

    void TearDown() override { Use(TLanguage::Swedish); }

    static void Use(TLanguage language)
    {
        UseLanguage(language);
        // The windows are told of the change by posted events.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    std::vector<TShownText> Texts()
    {
        std::vector<TShownText> texts;
        CollectTexts(Window, texts);
        CollectTexts(*Window.Menu()->KeyboardHelpWindow(), texts);
        for (QWidget* open : OpenWindows())
            CollectTexts(*open, texts);
        const auto question = SaveChangesQuestion(Form.Document().Name(), &Window);
        Add(texts, "question title", question->windowTitle());
        Add(texts, "question", question->text());
        for (const QAbstractButton* button : question->buttons())
            Add(texts, "question button", button->text());
        CollectCoreTexts(texts);
        return texts;
    }
};

TEST_F(TranslatedWindow, EveryTextIsEnglishInEnglishAndTodaysSwedishInSwedish)
{
    const std::vector<TShownText> written = Texts();
    Use(TLanguage::English);
    const std::vector<TShownText> english = Texts();
    EXPECT_EQ(LeftSwedish(written, english), std::vector<std::string>());
    EXPECT_EQ(Window.windowTitle(), QStringLiteral("Tegvald – Untitled[*]"));
    EXPECT_EQ(StepName(TStepKind::Place, 1), "Place piece");

    // Back in Swedish, every text is the one the program was written with.
    Use(TLanguage::Swedish);
    const std::vector<TShownText> swedish = Texts();
    ASSERT_EQ(swedish.size(), written.size());
    for (std::size_t i = 0; i < swedish.size(); ++i)
        EXPECT_EQ(swedish[i].Text.toStdString(), written[i].Text.toStdString()) << swedish[i].Where;
    EXPECT_EQ(Window.windowTitle(), QStringLiteral("Tegvald – Namnlös[*]"));
}

// With pieces in the construction, the windows beside the editor show the core's names of pieces,
// colours and steps; those follow the switch too, both ways, while the windows stay open.
TEST_F(TranslatedWindow, OpenWindowsShowTheConstructionInTheLanguageSwitchedTo)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("plate.LGO")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("= 0 0 10 0 0 0\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\nB 0 0 0 4 2 3 255 1 0 0 0\r\n"
               "B -6 0 0 2 2 3 16777215 1 0 0 0\r\n");
    file.close();
    Form.LoadConstruction(file.fileName().toStdString());
    PartsList->Refresh();
    Instructions->Refresh();
    Instructions->LastStep();
    ASSERT_EQ(PartsList->Table()->rowCount(), 3);
    ASSERT_GT(Instructions->PartsList()->count(), 0);
    const auto texts = [&] {
        std::vector<TShownText> shown;
        for (QWidget* open : OpenWindows())
            CollectTexts(*open, shown);
        return shown;
    };
    const std::vector<TShownText> written = texts();
    Use(TLanguage::English);
    const std::vector<TShownText> english = texts();
    EXPECT_EQ(LeftSwedish(written, english), std::vector<std::string>());
    EXPECT_EQ(PartsList->Table()->item(1, TPartsListWindow::ColourColumn)->text(), QStringLiteral("Red"));
    EXPECT_EQ(Instructions->StepNumber(), Instructions->StepCount());

    Use(TLanguage::Swedish);
    const std::vector<TShownText> swedish = texts();
    ASSERT_EQ(swedish.size(), written.size());
    for (std::size_t i = 0; i < swedish.size(); ++i)
        EXPECT_EQ(swedish[i].Text.toStdString(), written[i].Text.toStdString()) << swedish[i].Where;
}

// Swedish runs the step's name on in lower case after "Ångra"; English keeps it as named.
TEST_F(TranslatedWindow, UndoCommandNamesTheStepInEachLanguagesOwnWay)
{
    Form.Document().Blocks.Add(std::make_unique<TBlock>(0, 0, 0, 2, 2, 3, clRed, true, false, false));
    Form.Editor().btnClearClick();
    const auto undoText = [&] {
        // The menu is made again in the new language: its command is asked for each time.
        return Window.Menu()->UndoAction()->text().section(QLatin1Char('\t'), 0, 0);
    };
    EXPECT_EQ(undoText(), QStringLiteral("Ångra sudda allt"));
    Use(TLanguage::English);
    EXPECT_EQ(undoText(), QStringLiteral("Undo Clear all"));
    Use(TLanguage::Swedish);
    EXPECT_EQ(undoText(), QStringLiteral("Ångra sudda allt"));
}

// The English catalogue less one text: the check above must name the text that is left Swedish.
class TCatalogueWithout final : public QTranslator
{
public:
    explicit TCatalogueWithout(const char* left)
        : Left(left)
    {
        EXPECT_TRUE(English.load(QStringLiteral(":/i18n/tegvald_en.qm")));
    }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        if (source && Left == source)
            return {};
        return English.translate(context, source, disambiguation, n);
    }

private:
    std::string Left;
    QTranslator English;
};

TEST_F(TranslatedWindow, TextMissingFromTheEnglishCatalogueIsFound)
{
    const std::vector<TShownText> written = Texts();
    for (const char* left : { "Sudda allt", "Genomskinlig", "Placera bit" }) {
        TCatalogueWithout catalogue(left);
        QCoreApplication::installTranslator(&catalogue);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const std::vector<std::string> found = LeftSwedish(written, Texts());
        QCoreApplication::removeTranslator(&catalogue);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& text) {
            return text.ends_with(": " + std::string(left));
        })) << left;
    }
}

} // namespace

} // namespace tegvald
