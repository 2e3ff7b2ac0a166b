#pragma once

#include "platform/color.h"
#include "platform/progress.h"

#include <string>
#include <vector>

namespace tegvald
{

class TBlock;
class TConstruction;

// One row of a parts list: every piece of one kind, size and colour.
struct TPartsListRow {
    char Kind = 'B';
    bool IsBase = false;
    // Length x width x height as the palette writes it ("4x2x3"); for a turned piece the size of the
    // unturned palette item. A base plate gives length x width only.
    std::string Size;
    // "Kloss 4x2x3", "Tak 4x2x3", "Bottenplatta 20x10".
    std::string Name;
    // The palette item text that makes such a piece, for drawing its picture ("T 4x2x3").
    std::string PieceText;
    TColor Color = 0;
    bool Transparent = false;
    std::string ColorName;
    int Count = 0;
};

// The pieces to gather for a construction: base plates first, then the kinds in palette order
// (sizes the palette does not offer after every palette item), each kind by colour cell.
struct TPartsList {
    std::vector<TPartsListRow> Rows;
    // Every piece, base plates included.
    int Total = 0;
    // Pieces without a size, which a damaged file can hold: not listed and not in the total.
    int ZeroSize = 0;
};

// What a palette item's tip says of it: its name, what kind of piece it is and the studs it covers,
// "Tak 4x2x3: lutande tak, 4 × 2 knoppar".
std::string PaletteItemHint(const std::string& itemText);

// The construction's pieces, those lifted off by the height cut included; the held piece is not
// part of the construction. The pieces gathered are reported to the progress, which may stop the
// work (TWorkCancelled).
TPartsList PartsListOf(const TConstruction& construction, TProgress* progress = nullptr);
TPartsList PartsListOfPieces(const std::vector<const TBlock*>& pieces, TProgress* progress = nullptr);

// Records as text, one record a line ending in CR LF. A field holding the separator, a quote, CR
// or LF is put in quotes, and its quotes are doubled.
std::string DelimitedText(const std::vector<std::vector<std::string>>& records, char separator);

// The list as CSV with a header row and a total row, UTF-8; pieces without a size, if any, are
// counted in a row after the total.
std::string PartsListCsv(const TPartsList& list);
// The CSV as a file of it holds it: a UTF-8 byte-order mark first, by which spreadsheet programs
// know to read its letters as UTF-8.
std::string PartsListCsvFile(const TPartsList& list);
// The same records separated by tabs, which spreadsheets take as columns when pasted.
std::string PartsListClipboardText(const TPartsList& list);

} // namespace tegvald
