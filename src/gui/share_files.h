#pragma once

#include "io/ldraw_export.h"
#include "io/parts_list.h"

#include <string>

namespace tegvald
{

class TForm1;

// The files that pass a model on: its parts list as CSV and the model in the LDraw format. Both are
// saved as SaveFileText saves a file; a failure raises RunError naming the file
// ("Kunde inte spara PATH: Disk full") and leaves an old file as it was.

void SavePartsListCsv(const TPartsList& list, const std::string& path);
void SaveCsvFile(const std::string& csv, const std::string& path);

// The model is named after its file ("hus.ldr"). Returns how many pieces were approximated or left
// out.
TLDrawExport SaveLDrawFile(const TForm1& form, const std::string& path);

// The same for a construction file, without a window: it is opened as the editor opens it, with a
// drawing area of the size --render draws by default. A failure to open it raises RunError
// naming it.
TPartsList PartsListOfFile(const std::string& input);
TLDrawExport ExportLDrawOfFile(const std::string& input, const std::string& output);
// Opens the model (or construction) as the editor does, telling on standard error what an import
// made of it, and saves it as a construction file.
void ImportLDrawOfFile(const std::string& input, const std::string& output);

} // namespace tegvald
