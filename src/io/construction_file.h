#pragma once

#include "document/construction.h"
#include "model/piece.h"
#include "platform/host.h"
#include "platform/progress.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tegvald
{

// The six values of a view line: tilt, turn, zoom step, the two pans and whether studs show.
struct TViewLine {
    int16_t RotX = 0;
    int16_t RotZ = 0;
    int16_t Scale = 0;
    int16_t OffsetX = 0;
    int16_t OffsetY = 0;
    int16_t Studs = 0;
};

// A construction file read and checked completely, in the order of its lines: view lines and
// pieces, each to be applied where it stands.
using TFileLine = std::variant<TViewLine, std::unique_ptr<TBlock>>;

// What a reading found beside the construction itself. Lines count from 1.
struct TReadReport {
    // View lines, and piece lines read without a failed number and with a size in every direction.
    int WholeLines = 0;
    // Lines with a number that is not one, or with a piece of no size in some direction.
    int DamagedLines = 0;
    int FirstDamagedLine = 0;
    // The line of an end-of-file mark (character 26) that has more than blanks after it; 0 if none.
    int UnreadTextLine = 0;

    bool ReadInPart() const { return DamagedLines > 0 || UnreadTextLine > 0; }
};

// Reads a construction from the bytes of a file. A view line that is not six integers ends the
// reading with "Invalid numeric input"; a number outside its range with "Range check error"; a
// position or size that leaves 16 bits in drawing units with "Integer overflow". A piece line whose
// number is not an integer is no error: that number and every later one of the line read as 0, the
// piece is not transparent, and reading goes on right after the text that failed.
// With a report, also what was not read whole; with entry lines, the line each entry of the result
// was read from (the pieces of a line that failed part-way share it). The progress counts lines.
std::vector<TFileLine> ReadConstruction(const std::string& bytes, TReadReport* report = nullptr,
    std::vector<int>* entryLines = nullptr, TProgress* progress = nullptr);

// The lines a file's bytes hold, as far as their line ends tell: how long reading it may take.
std::size_t CountLines(const std::string& bytes);

// What the user is told about a file that was read only in part: how many lines, and where.
std::string DescribePartialRead(const std::string& fileName, const TReadReport& report);

// The whole file of a construction seen in that view: the view line, then one line per piece, those
// the height cut lifted off after the others. A piece whose line would not read back as the same
// piece stops it with an error, so that no file is made that cannot be opened.
std::string ConstructionText(const TConstruction& construction, const TViewLine& view, TProgress* progress = nullptr);

// The pieces as the lines of a construction file seen in that view: the clipboard's text, which opens
// as a file and pastes back as the same pieces.
std::string PiecesText(const std::vector<const TBlock*>& pieces, const TViewLine& view, TProgress* progress = nullptr);

// The pieces that construction text holds, its view lines and base plates left out: the lines of a
// whole file paste as its model without its plate. Text that is no construction, or holds no piece
// but base plates, raises an error that says so.
std::vector<std::unique_ptr<TBlock>> ReadPiecesText(const std::string& text);

// Saves the construction seen in that view into the file, through the host, and makes the file the
// construction's, unmodified. Over the file it belongs to, where that file changed on the disk
// since, or could not all be read, the host is asked first; a no is no save (false). A failure
// raises the run-time's text about the file. The text of a large construction is made as long work,
// which the user may stop before the file is touched: a stop comes out as TWorkCancelled.
bool SaveConstructionFile(TConstruction& construction, Host& host, const std::string& path, const TViewLine& view);

// One line of the file, without its line end.
std::string FormatViewLine(const TViewLine& view);
std::string FormatPieceLine(const TBlock& piece);

} // namespace tegvald
