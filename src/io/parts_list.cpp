#include "io/parts_list.h"

#include "document/construction.h"
#include "io/colour_cells.h"
#include "model/catalogue.h"
#include "model/piece.h"
#include "model/units.h"
#include "platform/texts.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <utility>

namespace tegvald
{

namespace
{

// Families in the order the palette first shows them; sizes the palette does not offer are listed
// after every palette item, family by family in this order.
constexpr std::string_view FamilyOrder = "BTCNIERWDO";

struct TPaletteItem {
    char Kind;
    int16_t SizeX, SizeY, SizeZ;
};

// Every palette item in page and list order.
const std::vector<TPaletteItem>& PaletteItems()
{
    static const std::vector<TPaletteItem> items = [] {
        std::vector<TPaletteItem> all;
        for (const TCataloguePage& page : CataloguePages()) {
            for (std::string_view text : page.Items) {
                const auto piece = PieceFromText(std::string(text));
                all.push_back({ piece->Kind, piece->SizeX(), piece->SizeY(), piece->SizeZ() });
            }
        }
        return all;
    }();
    return items;
}

// The palette position of an unturned size of a family, or -1.
int PalettePosition(char kind, int16_t sizeX, int16_t sizeY, int16_t sizeZ)
{
    const auto& items = PaletteItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TPaletteItem& item = items[i];
        if (item.Kind == kind && item.SizeX == sizeX && item.SizeY == sizeY && item.SizeZ == sizeZ)
            return static_cast<int>(i);
    }
    return -1;
}

std::string_view FamilyName(const TBlock& piece)
{
    switch (piece.Kind) {
    case 'T':
        return QT_TRANSLATE_NOOP("PartsList", "Tak");
    case 'N':
        return QT_TRANSLATE_NOOP("PartsList", "Nock");
    case 'E':
        return QT_TRANSLATE_NOOP("PartsList", "Nockände");
    case 'C':
        return QT_TRANSLATE_NOOP("PartsList", "Hörn");
    case 'I':
        return QT_TRANSLATE_NOOP("PartsList", "Innerhörn");
    case 'R':
        return QT_TRANSLATE_NOOP("PartsList", "Rund");
    case 'W':
        return QT_TRANSLATE_NOOP("PartsList", "Fönster");
    case 'D':
        return QT_TRANSLATE_NOOP("PartsList", "Dörr");
    case 'O':
        return QT_TRANSLATE_NOOP("PartsList", "Hjul");
    default:
        return piece.SizeZ() == 1 ? QT_TRANSLATE_NOOP("PartsList", "Platta") : QT_TRANSLATE_NOOP("PartsList", "Kloss");
    }
}

// What kind of piece the family makes, in words for a newcomer; marked for translation.
const char* FamilyDescription(const TBlock& piece)
{
    switch (piece.Kind) {
    case 'T':
        return QT_TRANSLATE_NOOP("PartsList", "lutande tak");
    case 'N':
        return QT_TRANSLATE_NOOP("PartsList", "taknock, lutar åt båda hållen");
    case 'E':
        return QT_TRANSLATE_NOOP("PartsList", "nockens ände, lutar åt tre håll");
    case 'C':
        return QT_TRANSLATE_NOOP("PartsList", "yttre takhörn");
    case 'I':
        return QT_TRANSLATE_NOOP("PartsList", "inre takhörn");
    case 'R':
        return QT_TRANSLATE_NOOP("PartsList", "rund bit");
    case 'W':
        return QT_TRANSLATE_NOOP("PartsList", "fönster");
    case 'D':
        return QT_TRANSLATE_NOOP("PartsList", "dörr");
    case 'O':
        return QT_TRANSLATE_NOOP("PartsList", "hjul");
    default:
        if (piece.SizeZ() == 1)
            return QT_TRANSLATE_NOOP("PartsList", "platta, en tredjedels kloss hög");
        return piece.SizeZ() == PlatesPerBrick ? QT_TRANSLATE_NOOP("PartsList", "kloss")
                                               : QT_TRANSLATE_NOOP("PartsList", "hög kloss");
    }
}

std::string SizeText(int sizeX, int sizeY, int sizeZ)
{
    return std::to_string(sizeX) + "x" + std::to_string(sizeY) + "x" + std::to_string(sizeZ);
}

// A row for one piece, with the order it sorts in.
struct TKeyedRow {
    std::tuple<int, int, int, int, int, int, TColor, bool> Key;
    TPartsListRow Row;
};

TKeyedRow RowOf(const TBlock& piece)
{
    TKeyedRow keyed;
    TPartsListRow& row = keyed.Row;
    row.Kind = piece.Kind;
    row.IsBase = piece.IsBase;
    row.Color = piece.Color;
    row.Transparent = piece.Transparent;
    row.ColorName = ColourNameOf(piece.Color, piece.Transparent);
    row.Count = 1;
    const int cell = ColourCellOf(piece.Color);

    if (piece.IsBase) {
        row.Size = std::to_string(piece.SizeX()) + "x" + std::to_string(piece.SizeY());
        row.Name = FilledIn(Translated("PartsList", "Bottenplatta %1"), { row.Size });
        row.PieceText = "B " + SizeText(piece.SizeX(), piece.SizeY(), piece.SizeZ());
        keyed.Key = { 0, 0, piece.SizeX(), piece.SizeY(), piece.SizeZ(), cell, piece.Color, piece.Transparent };
        return keyed;
    }

    // A turned piece has its length and width swapped; the palette item is the unturned one.
    int16_t sizeX = piece.SizeX();
    int16_t sizeY = piece.SizeY();
    if (piece.Rotation % 2 != 0)
        std::swap(sizeX, sizeY);
    int position = PalettePosition(piece.Kind, sizeX, sizeY, piece.SizeZ());
    // A plain brick or plate is the same box whichever way it lies.
    if (position < 0 && piece.Kind == 'B' && PalettePosition('B', sizeY, sizeX, piece.SizeZ()) >= 0) {
        std::swap(sizeX, sizeY);
        position = PalettePosition('B', sizeX, sizeY, piece.SizeZ());
    }
    row.Size = SizeText(sizeX, sizeY, piece.SizeZ());
    row.Name = Translated("PartsList", FamilyName(piece)) + " " + row.Size;
    row.PieceText = std::string(1, piece.Kind) + " " + row.Size;
    const auto family = FamilyOrder.find(piece.Kind);
    const int order = position >= 0 ? position : 1000 + static_cast<int>(family);
    keyed.Key = { 1, order, sizeX, sizeY, piece.SizeZ(), cell, piece.Color, piece.Transparent };
    return keyed;
}

} // namespace

std::string PaletteItemHint(const std::string& itemText)
{
    const auto piece = PieceFromText(itemText);
    const TPartsListRow row = RowOf(*piece).Row;
    const std::string studs = piece->SizeX() * piece->SizeY() == 1
        ? Translated("PartsList", "1 knopp")
        : FilledIn(Translated("PartsList", "%1 × %2 knoppar"),
            { std::to_string(piece->SizeX()), std::to_string(piece->SizeY()) });
    return FilledIn(
        Translated("PartsList", "%1: %2, %3"), { row.Name, Translated("PartsList", FamilyDescription(*piece)), studs });
}

TPartsList PartsListOfPieces(const std::vector<const TBlock*>& pieces, TProgress* progress)
{
    TProgress& watcher = ProgressOrNone(progress);
    TPartsList list;
    std::vector<TKeyedRow> rows;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i % ReportEveryUnits == 0)
            watcher.Report(i, pieces.size());
        const TBlock* piece = pieces[i];
        // Nothing to gather: a piece without a size is only counted.
        if (piece->SizeX() <= 0 || piece->SizeY() <= 0 || piece->SizeZ() <= 0) {
            ++list.ZeroSize;
            continue;
        }
        rows.push_back(RowOf(*piece));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TKeyedRow& a, const TKeyedRow& b) { return a.Key < b.Key; });

    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0 && rows[i].Key == rows[i - 1].Key)
            ++list.Rows.back().Count;
        else
            list.Rows.push_back(std::move(rows[i].Row));
        ++list.Total;
    }
    return list;
}

TPartsList PartsListOf(const TConstruction& construction, TProgress* progress)
{
    return PartsListOfPieces(construction.AllPieces(), progress);
}

std::string DelimitedText(const std::vector<std::vector<std::string>>& records, char separator)
{
    std::string text;
    for (const auto& record : records) {
        for (std::size_t i = 0; i < record.size(); ++i) {
            if (i > 0)
                text += separator;
            const std::string& field = record[i];
            if (field.find_first_of(std::string { separator, '"', '\r', '\n' }) == std::string::npos) {
                text += field;
                continue;
            }
            text += '"';
            for (char c : field) {
                if (c == '"')
                    text += '"';
                text += c;
            }
            text += '"';
        }
        text += "\r\n";
    }
    return text;
}

namespace
{

std::vector<std::vector<std::string>> PartsListRecords(const TPartsList& list)
{
    std::vector<std::vector<std::string>> records { { Translated("PartsList", "Bit"), Translated("PartsList", "Färg"),
        Translated("PartsList", "Antal") } };
    for (const TPartsListRow& row : list.Rows)
        records.push_back({ row.Name, row.ColorName, std::to_string(row.Count) });
    records.push_back({ Translated("PartsList", "Totalt"), "", std::to_string(list.Total) });
    if (list.ZeroSize > 0)
        records.push_back(
            { Translated("PartsList", "Utelämnade bitar utan storlek"), "", std::to_string(list.ZeroSize) });
    return records;
}

} // namespace

std::string PartsListCsv(const TPartsList& list)
{
    return DelimitedText(PartsListRecords(list), ',');
}

std::string PartsListCsvFile(const TPartsList& list)
{
    return "\xEF\xBB\xBF" + PartsListCsv(list);
}

std::string PartsListClipboardText(const TPartsList& list)
{
    return DelimitedText(PartsListRecords(list), '\t');
}

} // namespace tegvald
