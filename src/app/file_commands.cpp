// The form's file commands: new, open, save, and the construction file's text in the view shown.

#include "app/form.h"
#include "io/construction_file.h"
#include "io/ldraw_import.h"
#include "platform/run_error.h"
#include "platform/scope_exit.h"
#include "platform/texts.h"

#include <new>
#include <optional>
#include <utility>

namespace tegvald
{

namespace
{

constexpr const char* LoadingText = QT_TRANSLATE_NOOP("LongWork", "Läser in");

} // namespace

std::string TForm1::ConstructionText() const
{
    return tegvald::ConstructionText(Construction, CurrentViewLine());
}

TViewLine TForm1::CurrentViewLine() const
{
    return { static_cast<int16_t>(RotX.Position()), static_cast<int16_t>(RotZ.Position()),
        static_cast<int16_t>(ScaleBar.Position()), static_cast<int16_t>(OffsetX.Position()),
        static_cast<int16_t>(OffsetY.Position()), static_cast<int16_t>(btnStuds.Down() ? 1 : 0) };
}

// Asks where to save, proposing the file last opened or saved.
void TForm1::btnSaveClick()
{
    const auto path = HostServices.ChooseFileToSave({ Translated("Files", "Spara konstruktion"),
        Translated("Form", ConstructionFileFilter), "LGO", Construction.File.Path });
    if (path)
        SaveConstruction(*path);
}

// Saves to the file last opened or saved, asking only while there is none.
void TForm1::SaveClick()
{
    if (Construction.File.Path.empty())
        btnSaveClick();
    else
        SaveConstruction(Construction.File.Path);
}

// A save becomes the saved view, which the "R" button returns to.
void TForm1::SaveConstruction(const std::string& path)
{
    const TViewLine view = CurrentViewLine();
    if (!SaveConstructionFile(Construction, HostServices, path, view))
        return;
    SceneView.SetSavedView({ view.RotX, view.RotZ, view.Scale, view.OffsetX, view.OffsetY, view.Studs != 0 });
    Construction.HistoryChanged();
}

// Unsaved changes are saved or given up before the dialog: what is chosen then replaces them.
void TForm1::btnOpenClick()
{
    if (!MayGiveUpConstruction())
        return;
    const auto path = HostServices.ChooseFileToOpen({ Translated("Form", "Hämta konstruktion"),
        Translated("Form", OpenFileFilter), "LGO", Construction.File.Path });
    if (path)
        LoadConstruction(*path);
}

void TForm1::OpenConstruction(const std::string& path)
{
    if (MayGiveUpConstruction())
        LoadConstruction(path);
}

// The whole file is read and checked before anything changes. A good file then replaces the
// construction: view lines are applied where they stand, and a base-plate line sets the base-plate
// fields. Should anything fail on the way, the first paint of the new construction included, the
// form is put back as it was before the load. A file in which nothing reads as a construction is
// refused; one read only in part is opened, and the user is told what was not read. A large file is
// read as long work; a stop (TWorkCancelled) leaves the form as it was, too.
void TForm1::LoadConstruction(const std::string& path)
{
    if (IsLDrawFileName(path)) {
        ImportLDrawModel(path);
        return;
    }
    TReadReport report;
    std::optional<TFileStamp> stamp;
    try {
        const std::string bytes = HostServices.ReadFile(path);
        stamp = HostServices.StampOfFile(path);
        // Read beside the construction: a stop leaves the construction as it was.
        std::vector<TFileLine> lines;
        RunWork(HostServices, CountLines(bytes), LoadingText,
            [&](TProgress& progress) { lines = ReadConstruction(bytes, &report, nullptr, &progress); });
        if (report.WholeLines == 0)
            throw RunError(Translated("Errors", "filen är ingen konstruktionsfil"));
        // Clearing re-shapes its fresh plate from the base-plate fields; a field that cannot be read
        // must stop the load before the construction is gone.
        PieceEditor.BasePlateShape();
        ReplaceConstruction(lines, path);
    } catch (const RunError& error) {
        throw RunError::AboutFile(QT_TRANSLATE_NOOP("Errors", "öppna"), path, error);
    } catch (const std::bad_alloc&) {
        throw RunError(FilledIn(Translated("Errors", "Slut på minne när %1 lästes"), { path }));
    }
    Construction.File.Stamp = stamp;
    Construction.File.ReadInPart = report.ReadInPart();
    if (Construction.File.ReadInPart)
        HostServices.ShowNotice(DescribePartialRead(Construction.Name(), report));
}

namespace
{

// The file's bytes, or nothing where it cannot be read.
std::optional<std::string> BytesIfReadable(Host& host, const std::string& path)
{
    try {
        return host.ReadFile(path);
    } catch (const RunError&) {
        return std::nullopt;
    }
}

} // namespace

// The model's other model files are read from its own folder. The construction it becomes has no
// file: a save asks where, so that the model is never written over with a construction file.
void TForm1::ImportLDrawModel(const std::string& path)
{
    TLDrawImport imported;
    try {
        const std::string bytes = HostServices.ReadFile(path);
        const auto slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        // Read beside the construction, as a construction file is: a stop leaves it as it was.
        RunWork(HostServices, CountLines(bytes), LoadingText, [&](TProgress& progress) {
            imported = ImportLDraw(
                bytes, [&](const std::string& name) { return BytesIfReadable(HostServices, folder + name); },
                &progress);
        });
        PieceEditor.BasePlateShape();
        std::vector<TFileLine> lines;
        lines.reserve(imported.Pieces.size());
        for (auto& piece : imported.Pieces)
            lines.emplace_back(std::move(piece));
        ReplaceConstruction(lines, std::string());
        Construction.File = { {}, std::nullopt, false, path };
        Construction.HistoryChanged();
    } catch (const RunError& error) {
        throw RunError::AboutFile(QT_TRANSLATE_NOOP("Errors", "öppna"), path, error);
    } catch (const std::bad_alloc&) {
        throw RunError(FilledIn(Translated("Errors", "Slut på minne när %1 lästes"), { path }));
    }
    HostServices.ShowNotice(DescribeLDrawImport(imported));
}

// The load is one edit of the construction, which puts its pieces, height cut and file back should
// it fail; the view, the base-plate boxes and the height cut's bar go back here.
void TForm1::ReplaceConstruction(std::vector<TFileLine>& lines, const std::string& path)
{
    // A held group goes back and the marks go before the pieces they name are traded away.
    PieceEditor.PutBackHeldGroup();
    PieceEditor.ClearSelection();
    const TSceneView::TRestorePoint viewBefore = SceneView.RestorePoint();
    const TBaseFields fieldsBefore = PieceEditor.BasePlateFields();
    const int cutBefore = ZLiftOff.Position();
    const int scenePaints = SceneView.ScenePaints();
    const TScopeFail putBack([&] {
        {
            const TSceneView::TRedrawHold hold(SceneView);
            PieceEditor.ShowBasePlateFields(fieldsBefore);
            SceneView.Restore(viewBefore);
            ZLiftOff.SetPosition(cutBefore);
            lblZLiftOff.SetCaption(std::to_string(cutBefore));
        }
        SceneView.RepaintAfterFailedEdit(scenePaints);
    });
    const auto fill = [&] {
        SceneView.WithRedrawHeld([&] {
            PieceEditor.btnClearClick();
            Construction.Blocks.Clear();
            // Pieces go in a run at a time, each where inserting it alone would put it. A run ends
            // where a line changes the view's octant or may re-shape the plates already placed.
            std::vector<std::unique_ptr<TBlock>> run;
            // Long runs go in as long work, while nothing else touches the construction; a stop puts
            // the construction back as the load found it.
            const auto insertRun = [&] {
                if (run.empty())
                    return;
                const int16_t octant = SceneView.View().ViewOctant;
                RunWork(HostServices, run.size(), LoadingText,
                    [&](TProgress& progress) { Construction.Blocks.InsertAllInOrder(run, octant, &progress); });
                run.clear();
            };
            for (auto& line : lines) {
                if (const auto* view = std::get_if<TViewLine>(&line)) {
                    insertRun();
                    SceneView.SetSavedView(
                        { view->RotX, view->RotZ, view->Scale, view->OffsetX, view->OffsetY, view->Studs != 0 });
                    SceneView.ApplySavedView();
                    continue;
                }
                auto& piece = std::get<std::unique_ptr<TBlock>>(line);
                if (piece->IsBase) {
                    insertRun();
                    // Re-shapes the plates already placed; this one keeps the file's values.
                    BSizeX.SetText(std::to_string(piece->SizeX()));
                    BSizeY.SetText(std::to_string(piece->SizeY()));
                    ThickBase.SetChecked(piece->SizeZ() == 3);
                }
                run.push_back(std::move(piece));
            }
            insertRun();
        });
    };
    // A view the drawing area cannot show the construction in is shown zoomed out just as far as
    // needed. The saved view keeps the file's, for the saved-view button and a larger window.
    std::optional<int> zoomedOutTo;
    const auto show = [&] {
        try {
            SceneView.RedrawPicture();
        } catch (const RunError&) {
            zoomedOutTo = SceneView.ZoomStepThatPaints();
            if (!zoomedOutTo)
                throw;
            SceneView.WithRedrawHeld([&] { ScaleBar.SetPosition(*zoomedOutTo); });
            SceneView.RedrawPicture();
        }
    };
    // Undoing the load gives back the construction it replaced, base-plate fields and all.
    Construction.Replace(path, fieldsBefore, fill, show);
    Construction.History.MarkClean();
    Construction.HistoryChanged();
    if (zoomedOutTo) {
        const std::string step = std::to_string(*zoomedOutTo);
        HostServices.ShowNotice(
            FilledIn(Translated("Files",
                         "Den sparade vyn går inte att visa i det här fönstret; konstruktionen visas "
                         "med förminskning %1 i stället."),
                { step }));
    }
}

void TForm1::NewClick()
{
    if (!MayGiveUpConstruction())
        return;
    PieceEditor.ClearConstruction(TStepKind::New, true);
    Construction.History.MarkClean();
    Construction.HistoryChanged();
}

} // namespace tegvald
