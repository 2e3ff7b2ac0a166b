#include "gui/share_files.h"

#include "app/form.h"
#include "gui/file_access.h"
#include "gui/headless_host.h"
#include "platform/host.h"
#include "platform/run_error.h"
#include "platform/texts.h"

#include <string>

namespace tegvald
{

namespace
{

constexpr const char* ExportingText = QT_TRANSLATE_NOOP("LongWork", "Exporterar");
constexpr const char* CountingText = QT_TRANSLATE_NOOP("LongWork", "Räknar");
constexpr const char* OrderingText = QT_TRANSLATE_NOOP("LongWork", "Ordnar stegen för");

// The drawing area a construction is opened into without a window.
constexpr int HeadlessWidth = 640;
constexpr int HeadlessHeight = 480;

// A file's name without its folder and its last extension ("hus" of "ut/hus.ldr"), taken from the
// bytes of the path, so that a name that is no UTF-8 keeps its bytes.
std::string CompleteBaseName(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.rfind('.'));
}

void SaveAs(const std::string& path, const std::string& text)
{
    try {
        SaveFileText(path, text);
    } catch (const RunError& error) {
        throw RunError::AboutFile("spara", path, error);
    }
}

} // namespace

TPartsList PartsListOfForm(const TForm1& form)
{
    TPartsList list;
    RunWork(form.Desktop(), form.Document().PieceCount(), CountingText,
        [&](TProgress& progress) { list = PartsListOf(form.Document(), &progress); });
    return list;
}

std::unique_ptr<TInstructions> InstructionsOfForm(const TForm1& form)
{
    std::unique_ptr<TInstructions> instructions;
    RunWork(form.Desktop(), form.Document().PieceCount(), OrderingText,
        [&](TProgress& progress) { instructions = std::make_unique<TInstructions>(form.Document(), &progress); });
    return instructions;
}

void SavePartsListCsv(const TPartsList& list, const std::string& path)
{
    SaveAs(path, PartsListCsvFile(list));
}

void SaveCsvFile(const std::string& csv, const std::string& path)
{
    SaveAs(path, csv);
}

TLDrawExport SaveLDrawFile(const TForm1& form, const std::string& path)
{
    const std::string title = CompleteBaseName(path);
    // Made whole before the file is touched: a stop leaves the file as it was, or no file.
    TLDrawExport model;
    RunWork(form.Desktop(), form.Document().PieceCount(), ExportingText,
        [&](TProgress& progress) { model = LDrawExportOf(form.Document(), title, {}, &progress); });
    SaveAs(path, model.Text);
    return model;
}

TPartsList PartsListOfFile(const std::string& input)
{
    THeadlessForm headless(HeadlessWidth, HeadlessHeight);
    headless.Form.LoadConstruction(input);
    return PartsListOfForm(headless.Form);
}

TLDrawExport ExportLDrawOfFile(const std::string& input, const std::string& output)
{
    THeadlessForm headless(HeadlessWidth, HeadlessHeight);
    headless.Form.LoadConstruction(input);
    return SaveLDrawFile(headless.Form, output);
}

void ImportLDrawOfFile(const std::string& input, const std::string& output)
{
    THeadlessForm headless(HeadlessWidth, HeadlessHeight);
    headless.Form.LoadConstruction(input);
    headless.Form.SaveConstruction(output);
}

} // namespace tegvald
