#pragma once

#include "platform/progress.h"

#include <string>

namespace tegvald
{

class TForm1;
class TInstructions;

// The building instructions as an A4 booklet in PDF: a cover with the finished model, its title
// and its file's name; the whole parts list; then the steps in order, two to a page, each with its
// number, its parts and its picture; the page number at the foot of every page. The pictures are
// drawn in the editor's view turned and tilted as it is, each fitted to its box, and stay vector
// figures. The title is the construction's file name without its extension. The steps drawn are
// reported to the progress, which may stop the work (TWorkCancelled).
std::string InstructionsBooklet(const TForm1& form, const TInstructions& instructions, TProgress* progress = nullptr);

// How many pages the booklet of these instructions has.
int BookletPages(const TInstructions& instructions);

// Saves the booklet of the form's construction as SaveFileText saves a file; a failure raises
// RunError naming the file ("Kunde inte spara OUT.pdf: Disk full"). A large construction's steps
// and booklet are made as long work; a stop leaves the file as it was.
void SaveInstructionsBooklet(const TForm1& form, const std::string& path);

// The same for a construction file, without a window: it is opened as the editor opens it.
void InstructionsBookletOfFile(const std::string& input, const std::string& output);

// The building order of a construction file as CSV (see StepsCsv): the construction is opened as the
// editor opens it, and its pieces are matched to the lines of the file.
std::string StepsCsvOfFile(const std::string& input);

} // namespace tegvald
