#pragma once

// Construction files for the benchmarks, saved by the form itself, and loading them on the editor's
// own arrangement.

#include "app/form.h"
#include "bench_hosts.h"
#include "bench_scene.h"
#include "io/construction_file.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <variant>
#include <vector>

#include <benchmark/benchmark.h>

namespace tegvald::bench
{

// A directory of its own under TMPDIR (or /tmp), removed with the files in it when the program ends.
class TScratchDirectory
{
public:
    TScratchDirectory()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tegvald-file-bench-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch directory for the construction files");
        Path = pattern;
    }
    TScratchDirectory(const TScratchDirectory&) = delete;
    TScratchDirectory& operator=(const TScratchDirectory&) = delete;
    ~TScratchDirectory()
    {
        for (const auto& file : Files)
            ::unlink(file.c_str());
        ::rmdir(Path.c_str());
    }

    std::string NewFile(const std::string& name)
    {
        Files.push_back(Path + "/" + name);
        return Files.back();
    }

private:
    std::string Path;
    std::vector<std::string> Files;
};

// Hands the save dialog a fixed path; the saving form paints on canvases that draw nothing.
class TSavingHost final : public TBenchHost
{
public:
    explicit TSavingHost(std::string path)
        : Path(std::move(path))
    {
    }

    TNullCanvas Screen;

    std::unique_ptr<TBitmap> CreateBitmap() override { return std::make_unique<TNullBitmap>(); }
    TCanvas& PaintBoxCanvas() override { return Screen; }
    std::optional<std::string> ChooseFileToSave(const TFileDialog&) override { return Path; }

private:
    std::string Path;
};

// Sets the construction up on a form as the editor shows it (SetUpFormWith) and saves it there
// with the save button.
inline void SaveWithForm(const std::vector<TPieceRecord>& records, const std::string& path)
{
    TSavingHost host(path);
    TForm1 form(host);
    SetUpFormWith(form, records);
    if (form.ShownBlocks().Count() != static_cast<int>(records.size()))
        throw std::logic_error("the construction to save has the wrong number of pieces");
    form.btnSaveClick();

    // The file must give back every piece as it was, in the list's order.
    std::vector<TPieceRecord> read;
    for (auto& line : ReadConstruction(ReadFileBytes(path)))
        if (auto* piece = std::get_if<std::unique_ptr<TBlock>>(&line))
            read.push_back(RecordOf(**piece));
    if (read != records)
        throw std::logic_error("the saved file does not give back the construction");
}

// Ends the painters of the screen and of the scene image, so every queued QPainter operation has
// reached the pixels.
inline void FinishPainting(TForm1& form, TQtBenchHost& host)
{
    TQImageBitmap* scene = host.Scene;
    if (!scene || &form.Scene().SceneBitmap() != scene)
        throw std::logic_error("the scene bitmap is not the host's first QImage");
    benchmark::DoNotOptimize(scene->Picture().constBits());
    benchmark::DoNotOptimize(host.Screen.Picture().constBits());
}

// A 640 × 480 form on the QImage host with the file loaded once, its view being the one the file
// stores.
inline void SetUpLoaded(TForm1& form, TQtBenchHost& host, const std::string& path, int pieceCount)
{
    host.Screen.SetSize(PictureWidth, PictureHeight);
    form.PaintBox1 = { PictureWidth, PictureHeight };
    form.FormResize();
    form.LoadConstruction(path);
    FinishPainting(form, host);
    if (form.ShownBlocks().Count() != pieceCount || form.LiftedOffBlocks().Count() != 0)
        throw std::logic_error("the load gave the wrong number of pieces");
    if (form.RotX.Position() != 70 || form.RotZ.Position() != 30 || !form.btnStuds.Down())
        throw std::logic_error("the load did not apply the file's view");
    if (form.Scene().View().ViewOctant != 0 || form.ShownBlocks().SortedOctant != 0)
        throw std::logic_error("the loaded construction is not in octant 0");
}

} // namespace tegvald::bench
