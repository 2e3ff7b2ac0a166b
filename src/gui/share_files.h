#pragma once

#include "io/instructions.h"
#include "io/ldraw_export.h"
#include "io/parts_list.h"

#include <memory>
#include <string>

namespace tegvald
{

class TForm1;

// The files that pass a model on: its parts list as CSV and the model in the LDraw format. Both are
// saved as SaveFileText saves a file; a failure raises RunError naming the file
// ("Kunde inte spara PATH: Disk full") and leaves an old file as it was.

void SavePartsListCsv(const TPartsList& list, const std::string& path);
void SaveCsvFile(const std::string& csv, const std::string& path);

// The parts list and the building instructions of the form's construction, as the windows and the
// booklet show them. A large construction's are made as long work, which the user may stop: that
// raises TWorkCancelled and leaves everything as it was.
TPartsList PartsListOfForm(const TForm1& form);
std::unique_ptr<TInstructions> InstructionsOfForm(const TForm1& form);

// The model is named after its file ("hus.ldr"). Returns how many pieces were approximated or left
// out. A large construction's model is made as long work; a stop leaves the file as it was.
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
