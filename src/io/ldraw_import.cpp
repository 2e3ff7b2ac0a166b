// Reading LDraw models: the parts the LDraw export writes map back to their pieces, other known
// bricks and plates become boxes of their size, and everything else is counted as left out.

#include "io/ldraw_import.h"

#include "io/colour_cells.h"
#include "io/ldraw_export.h"
#include "model/catalogue.h"
#include "platform/run_error.h"
#include "platform/text_conversion.h"
#include "platform/texts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace tegvald
{

namespace
{

// LDraw units: 20 per stud across, 8 per plate height.
constexpr double LduPerStud = 20;
constexpr double LduPerPlate = 8;
// How far off the grid a part may stand and still be read as on it.
constexpr double GridTolerance = 1.0;
// Sub-models within sub-models, and parts placed in all: a model that refers to itself through
// others, or multiplies a sub-model beyond any construction, is stopped there.
constexpr int MaxModelDepth = 64;
constexpr long MaxPartsPlaced = 4'000'000;

// The colour a part line gives as 16: the colour of the line that placed its model.
constexpr int MainColourCode = 16;
constexpr int EdgeColourCode = 24;

// The RGB values (as 0xRRGGBB) of the common solid and transparent LDraw colours, from the LDraw
// colour table; a code of none of them is read as the silver cell.
struct TLDrawColour {
    int Code;
    uint32_t Rgb;
    bool Transparent;
};

constexpr TLDrawColour CommonColours[] = {
    { 0, 0x1B2A34, false },
    { 1, 0x1E5AA8, false },
    { 2, 0x00852B, false },
    { 3, 0x069D9F, false },
    { 4, 0xB40000, false },
    { 5, 0xD3359D, false },
    { 6, 0x543324, false },
    { 7, 0x8A928D, false },
    { 8, 0x545955, false },
    { 9, 0x97CBD9, false },
    { 10, 0x58AB41, false },
    { 11, 0x00AAA4, false },
    { 12, 0xF06D61, false },
    { 13, 0xF6A9BB, false },
    { 14, 0xFAC80A, false },
    { 15, 0xF4F4F4, false },
    { 17, 0xADD9A8, false },
    { 18, 0xFFD67F, false },
    { 19, 0xD7BA8C, false },
    { 22, 0x671F81, false },
    { 25, 0xD67923, false },
    { 26, 0x901F76, false },
    { 27, 0xA5CA18, false },
    { 28, 0x897D62, false },
    { 70, 0x5F3109, false },
    { 71, 0x969696, false },
    { 72, 0x646464, false },
    { 73, 0x7396C8, false },
    { 84, 0xAA7D55, false },
    { 85, 0x441A91, false },
    { 92, 0xBB805A, false },
    { 272, 0x19325A, false },
    { 288, 0x00451A, false },
    { 308, 0x352100, false },
    { 320, 0x720012, false },
    { 321, 0x469BC3, false },
    { 322, 0x68C3E2, false },
    { 326, 0xE2F99A, false },
    { 330, 0x77774E, false },
    { 378, 0x708E7C, false },
    { 379, 0x70819A, false },
    { 33, 0x0020A0, true },
    { 34, 0x237841, true },
    { 35, 0x56E646, true },
    { 36, 0xC91A09, true },
    { 37, 0xDF6695, true },
    { 38, 0xFF800D, true },
    { 39, 0xC1DFF0, true },
    { 40, 0x635F52, true },
    { 41, 0x559AB7, true },
    { 42, 0xC0FF00, true },
    { 43, 0xAEE9EF, true },
    { 44, 0x96709F, true },
    { 45, 0xFC97AC, true },
    { 46, 0xF5CD2F, true },
    { 47, 0xFCFCFC, true },
    { 52, 0xA5A5CB, true },
    { 54, 0xDAB000, true },
    { 57, 0xF08F1C, true },
};

struct TPieceColour {
    TColor Color;
    bool Transparent;
};

TColor ColorOfRgb(uint32_t rgb)
{
    return static_cast<TColor>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// The export's own codes come back as the cells they were written for; the glass cell's code is
// glass either way. Other codes go to the nearest cell.
TPieceColour PieceColourOf(int code)
{
    const auto& cells = ColourCells();
    for (const TColourCell& cell : cells) {
        if (cell.LDrawCode == code)
            return { cell.Color, false };
    }
    for (const TColourCell& cell : cells) {
        if (cell.LDrawTransparentCode == code)
            return { cell.Color, true };
    }
    // A direct colour: 0x2RRGGBB.
    if (code >= 0x2000000 && code <= 0x2FFFFFF) {
        const TColor color = ColorOfRgb(static_cast<uint32_t>(code) & 0xFFFFFF);
        return { cells[static_cast<std::size_t>(ColourCellOf(color))].Color, false };
    }
    for (const TLDrawColour& known : CommonColours) {
        if (known.Code == code)
            return { cells[static_cast<std::size_t>(ColourCellOf(ColorOfRgb(known.Rgb)))].Color, known.Transparent };
    }
    return { clSilver, false };
}

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// A part file's name as LDraw compares them: without case, with forward slashes.
std::string PartName(std::string_view text)
{
    std::string name = Lowered(text);
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<double> NumberOf(std::string_view word)
{
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> CodeOf(std::string_view word)
{
    int value = 0;
    if (word.starts_with("0x") || word.starts_with("0X")) {
        const auto [end, error] = std::from_chars(word.data() + 2, word.data() + word.size(), value, 16);
        if (error != std::errc() || end != word.data() + word.size())
            return std::nullopt;
        return value;
    }
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

// A placement in the model's frame: a 3 × 3 matrix row by row and a position.
struct TTransform {
    std::array<double, 9> M { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    std::array<double, 3> T { 0, 0, 0 };

    TTransform Then(const TTransform& local) const
    {
        TTransform result;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                double sum = 0;
                for (int k = 0; k < 3; ++k)
                    sum += M[row * 3 + k] * local.M[k * 3 + column];
                result.M[row * 3 + column] = sum;
            }
            double moved = T[row];
            for (int k = 0; k < 3; ++k)
                moved += M[row * 3 + k] * local.T[k];
            result.T[row] = moved;
        }
        return result;
    }
};

// One way a piece is written as one part: the piece in the catalogue's text, its quarter turns, and
// where and how the part lies for the piece at grid place 0, 0, 0.
struct TPartOfPiece {
    std::string PieceText;
    int Turns;
    std::array<int, 9> Matrix;
    int X, Y, Z;
};

std::unique_ptr<TBlock> PieceTurned(const std::string& text, int turns)
{
    auto piece = PieceFromText(text);
    for (int i = 0; i < turns; ++i)
        piece->Rotate();
    return piece;
}

void AddWaysOfWriting(const std::string& text, std::unordered_map<std::string, std::vector<TPartOfPiece>>& ways)
{
    for (int turns = 0; turns < 4; ++turns) {
        const auto piece = PieceTurned(text, turns);
        const TLDrawPieceParts parts = LDrawPartsOf(*piece);
        if (parts.Fit != TLDrawFit::Exact || parts.Parts.size() != 1)
            return;
        const TLDrawPart& part = parts.Parts.front();
        auto& forFile = ways[PartName(part.File)];
        const bool known = std::any_of(forFile.begin(), forFile.end(),
            [&](const TPartOfPiece& way) { return way.Turns == turns && way.Matrix == part.Matrix; });
        if (!known)
            forFile.push_back({ text, turns, part.Matrix, part.X, part.Y, part.Z });
    }
}

// Every catalogue piece the export writes as one part, and every brick and plate of its table as a
// plain box of that size: the export run on each in each turn says how the part lies.
const std::unordered_map<std::string, std::vector<TPartOfPiece>>& WaysOfWriting()
{
    static const auto ways = [] {
        std::unordered_map<std::string, std::vector<TPartOfPiece>> found;
        for (const TCataloguePage& page : CataloguePages()) {
            for (const auto& item : page.Items)
                AddWaysOfWriting(TrimLeadingSpaces(std::string(item)), found);
        }
        for (const std::string_view file : LDrawPartFiles()) {
            const TLDrawPartShape* shape = LDrawPartShapeOf(file);
            if (shape == nullptr || shape->Family != TPartFamily::Box || found.contains(PartName(file)))
                continue;
            AddWaysOfWriting(std::to_string(shape->Length) + "x" + std::to_string(shape->Depth) + "x"
                    + std::to_string(shape->Plates),
                found);
        }
        return found;
    }();
    return ways;
}

// The matrix as whole numbers, if every entry is within a hair of one.
std::optional<std::array<int, 9>> WholeMatrix(const std::array<double, 9>& m)
{
    std::array<int, 9> whole {};
    for (std::size_t i = 0; i < m.size(); ++i) {
        // No entry of a turn is larger than one; a far larger number, or none, is no turn.
        if (!(std::fabs(m[i]) <= 2))
            return std::nullopt;
        const double rounded = std::nearbyint(m[i]);
        if (!(std::fabs(m[i] - rounded) <= 1e-3))
            return std::nullopt;
        whole[i] = static_cast<int>(rounded);
    }
    return whole;
}

// A turn about the vertical by quarter turns: LDraw's y stays where it is, x and z go to each other.
bool IsQuarterTurnAboutVertical(const std::array<int, 9>& m)
{
    if (m[1] != 0 || m[3] != 0 || m[5] != 0 || m[7] != 0 || m[4] != 1)
        return false;
    const bool straight = std::abs(m[0]) == 1 && m[0] == m[8] && m[2] == 0 && m[6] == 0;
    const bool across = std::abs(m[2]) == 1 && m[2] == -m[6] && m[0] == 0 && m[8] == 0;
    return straight || across;
}

// The whole number of steps the distance makes, if it is within the tolerance of one.
std::optional<long> GridSteps(double distance, double step)
{
    const double steps = std::nearbyint(distance / step);
    // Written so that a distance of no number (an overflow on the way) is off the grid too.
    if (!(std::fabs(distance - steps * step) <= GridTolerance && std::fabs(steps) <= 1e6))
        return std::nullopt;
    return static_cast<long>(steps);
}

struct TModelText {
    std::vector<std::string_view> Lines;
};

class TImporter
{
public:
    TImporter(const std::string& bytes, const TReadModelFile& readModelFile, TProgress& progress)
        : ReadModelFile(readModelFile)
        , Progress(progress)
    {
        SplitIntoModels(bytes, MainModel, Models, MainName);
    }

    TLDrawImport Run()
    {
        if (!MainName.empty())
            Open.push_back(MainName);
        Visit(MainModel, TTransform {}, MainColourCode, 0);
        return std::move(Result);
    }

private:
    const TReadModelFile& ReadModelFile;
    TProgress& Progress;
    // Lines of every model visited, sub-models once per time they are placed: the work grows as
    // the models refer to others.
    uint64_t LinesVisited = 0;
    TModelText MainModel;
    // The main model of an MPD file answers to its own name too.
    std::string MainName;
    // The sub-models of an MPD file, and model files of the folder read so far, by name.
    std::unordered_map<std::string, TModelText> Models;
    std::vector<std::unique_ptr<std::string>> ReadFiles;
    std::vector<std::string> Open;
    long PartsPlaced = 0;
    TLDrawImport Result;

    // An MPD file's first "0 FILE" section is its main model; a file with none is a model whole.
    static void SplitIntoModels(std::string_view bytes, TModelText& main,
        std::unordered_map<std::string, TModelText>& models, std::string& mainName)
    {
        TModelText* current = &main;
        bool sectioned = false;
        std::size_t start = 0;
        while (start <= bytes.size()) {
            std::size_t end = bytes.find('\n', start);
            if (end == std::string_view::npos)
                end = bytes.size();
            std::string_view line = bytes.substr(start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            start = end + 1;
            const auto words = Words(line);
            if (words.size() >= 3 && words[0] == "0" && Lowered(words[1]) == "file") {
                const std::string name = PartName(line.substr(static_cast<std::size_t>(words[2].data() - line.data())));
                if (!sectioned) {
                    sectioned = true;
                    main.Lines.clear();
                    current = &main;
                    mainName = name;
                } else {
                    current = &models[name];
                }
                continue;
            }
            if (words.size() >= 2 && words[0] == "0" && Lowered(words[1]) == "nofile") {
                current = nullptr;
                continue;
            }
            if (current != nullptr)
                current->Lines.push_back(line);
        }
    }

    const TModelText* ModelNamed(const std::string& name)
    {
        if (name == MainName && !MainName.empty())
            return &MainModel;
        if (auto found = Models.find(name); found != Models.end())
            return &found->second;
        // Another model file of the same folder, by a plain name: never a path elsewhere.
        const bool model = name.ends_with(".ldr") || name.ends_with(".mpd") || name.ends_with(".dat");
        if (!model || name.find('/') != std::string::npos || name == "." || name == "..")
            return nullptr;
        std::optional<std::string> bytes = ReadModelFile ? ReadModelFile(name) : std::nullopt;
        if (!bytes)
            return nullptr;
        ReadFiles.push_back(std::make_unique<std::string>(std::move(*bytes)));
        TModelText text;
        std::unordered_map<std::string, TModelText> inner;
        std::string innerMainName;
        SplitIntoModels(*ReadFiles.back(), text, inner, innerMainName);
        for (auto& [innerName, innerText] : inner) {
            if (!innerText.Lines.empty())
                Models.emplace(innerName, std::move(innerText));
        }
        return &Models.insert_or_assign(name, std::move(text)).first->second;
    }

    void Visit(const TModelText& model, const TTransform& placed, int colour, int depth)
    {
        for (const std::string_view line : model.Lines) {
            if (LinesVisited++ % ReportEveryUnits == 0)
                Progress.Report(LinesVisited - 1, std::max<uint64_t>(MainModel.Lines.size(), LinesVisited));
            const auto words = Words(line);
            if (words.empty() || words[0] != "1")
                continue;
            if (words.size() < 15) {
                ++Result.DamagedLines;
                continue;
            }
            const auto code = CodeOf(words[1]);
            TTransform local;
            bool readable = code.has_value();
            for (int i = 0; i < 3 && readable; ++i) {
                const auto value = NumberOf(words[static_cast<std::size_t>(2 + i)]);
                readable = value.has_value();
                if (readable)
                    local.T[static_cast<std::size_t>(i)] = *value;
            }
            for (int i = 0; i < 9 && readable; ++i) {
                const auto value = NumberOf(words[static_cast<std::size_t>(5 + i)]);
                readable = value.has_value();
                if (readable)
                    local.M[static_cast<std::size_t>(i)] = *value;
            }
            if (!readable) {
                ++Result.DamagedLines;
                continue;
            }
            const std::string name = PartName(line.substr(static_cast<std::size_t>(words[14].data() - line.data())));
            const int partColour = *code == MainColourCode || *code == EdgeColourCode ? colour : *code;
            if (++PartsPlaced > MaxPartsPlaced)
                throw RunError(Translated("Errors", "modellen har fler delar än en konstruktion kan ha"));
            Place(name, placed.Then(local), partColour, depth);
        }
    }

    void Place(const std::string& name, const TTransform& world, int colour, int depth)
    {
        const auto& ways = WaysOfWriting();
        if (const auto found = ways.find(name); found != ways.end()) {
            PlacePart(name, found->second, world, colour);
            return;
        }
        const TModelText* model = ModelNamed(name);
        if (model == nullptr) {
            ++Result.Unknown[name];
            return;
        }
        if (depth >= MaxModelDepth || std::find(Open.begin(), Open.end(), name) != Open.end()) {
            ++Result.DamagedLines;
            return;
        }
        Open.push_back(name);
        Visit(*model, world, colour, depth + 1);
        Open.pop_back();
    }

    void PlacePart(const std::string& name, const std::vector<TPartOfPiece>& ways, const TTransform& world, int colour)
    {
        const auto matrix = WholeMatrix(world.M);
        if (!matrix || !IsQuarterTurnAboutVertical(*matrix)) {
            ++Result.Tilted[name];
            return;
        }
        const auto way = std::find_if(
            ways.begin(), ways.end(), [&](const TPartOfPiece& candidate) { return candidate.Matrix == *matrix; });
        if (way == ways.end()) {
            ++Result.Tilted[name];
            return;
        }
        // The export puts the part at 20 per stud along x, -20 per stud along its z for the grid's
        // y, and -8 per plate along its y.
        const auto gridX = GridSteps(world.T[0] - way->X, LduPerStud);
        const auto gridY = GridSteps(way->Z - world.T[2], LduPerStud);
        const auto gridZ = GridSteps(way->Y - world.T[1], LduPerPlate);
        if (!gridX || !gridY || !gridZ || std::abs(*gridX) > INT16_MAX || std::abs(*gridY) > INT16_MAX
            || std::abs(*gridZ) > INT16_MAX) {
            ++Result.OffGrid[name];
            return;
        }
        try {
            auto piece = PieceTurned(way->PieceText, way->Turns);
            const TPieceColour pieceColour = PieceColourOf(colour);
            piece->Color = pieceColour.Color;
            piece->Transparent = pieceColour.Transparent;
            piece->HasStuds = true;
            piece->MoveTo(static_cast<int16_t>(*gridX), static_cast<int16_t>(*gridY), static_cast<int16_t>(*gridZ));
            Result.Pieces.push_back(std::move(piece));
        } catch (const RunError&) {
            // Beyond the 16-bit drawing units of the editor.
            ++Result.OffGrid[name];
        }
    }
};

bool HasModelLine(const std::string& bytes)
{
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        const auto words = Words(std::string_view(bytes).substr(start, end - start));
        if (!words.empty() && (words[0] == "0" || words[0] == "1"))
            return true;
        start = end + 1;
    }
    return false;
}

std::string Listed(const std::map<std::string, int>& parts)
{
    std::string text;
    for (const auto& [name, count] : parts) {
        if (!text.empty())
            text += ", ";
        text += name + " × " + std::to_string(count);
    }
    return text;
}

} // namespace

TLDrawImport ImportLDraw(const std::string& bytes, const TReadModelFile& readModelFile, TProgress* progress)
{
    if (bytes.find('\0') != std::string::npos || !HasModelLine(bytes))
        throw RunError(Translated("Errors", "filen är ingen LDraw-modell"));
    TImporter importer(bytes, readModelFile, ProgressOrNone(progress));
    return importer.Run();
}

bool IsLDrawFileName(const std::string& path)
{
    const std::string name = Lowered(path);
    return name.ends_with(".ldr") || name.ends_with(".mpd") || name.ends_with(".dat");
}

std::string DescribeLDrawImport(const TLDrawImport& imported)
{
    const std::size_t pieces = imported.Pieces.size();
    std::string text = FilledIn(
        pieces == 1 ? Translated("LDraw", "%1 del blev en bit.") : Translated("LDraw", "%1 delar blev bitar."),
        { std::to_string(pieces) });
    if (!imported.LeftOutAny())
        return text;
    // Each kind of part left out ends in ';', and the last one's in '.'.
    text += Translated("LDraw", " Utelämnade:");
    if (!imported.Unknown.empty())
        text += FilledIn(Translated("LDraw", " okända delar: %1;"), { Listed(imported.Unknown) });
    if (!imported.Tilted.empty())
        text += FilledIn(Translated("LDraw", " delar som inte är vridna i kvarts varv kring lodlinjen: %1;"),
            { Listed(imported.Tilted) });
    if (!imported.OffGrid.empty())
        text += FilledIn(Translated("LDraw", " delar utanför rutnätet: %1;"), { Listed(imported.OffGrid) });
    if (imported.DamagedLines > 0)
        text += FilledIn(Translated("LDraw", " oläsliga rader: %1;"), { std::to_string(imported.DamagedLines) });
    text.back() = '.';
    return text;
}

} // namespace tegvald
