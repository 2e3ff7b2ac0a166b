// Fuzz target of the LDraw imported: the bytes are a model whose folder holds one other model file,
// "sub.ldr", made of the same bytes. Every piece an imported makes must have a size in every
// direction, and every piece written as one part must come back from its export in its place and
// turn, making the same model again. A
// run-time error is an ordinary outcome; anything else aborts.

#include "io/ldraw_export.h"
#include "io/ldraw_import.h"
#include "platform/run_error.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "LDraw imported fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tegvald;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto sibling = [&bytes](const std::string& name) -> std::optional<std::string> {
        if (name == "sub.ldr")
            return bytes;
        return std::nullopt;
    };
    try {
        const TLDrawImport imported = ImportLDraw(bytes, sibling);
        for (const auto& piece : imported.Pieces) {
            if (piece->SizeX() <= 0 || piece->SizeY() <= 0 || piece->SizeZ() <= 0)
                Fail("a piece without size");
            const TLDrawPieceParts parts = LDrawPartsOf(*piece);
            if (parts.Fit != TLDrawFit::Exact || parts.Parts.size() != 1)
                continue;
            // Two pieces of the same colour code, a see-through light and dark grey say, come back as
            // one of them: what must hold is that the model the piece makes is the one it came from.
            const std::string model = LDrawExportOfPieces({ piece.get() }, "again").Text;
            const TLDrawImport back = ImportLDraw(model, {});
            if (back.Pieces.size() != 1 || back.Pieces[0]->X() != piece->X() || back.Pieces[0]->Y() != piece->Y()
                || back.Pieces[0]->Z() != piece->Z() || back.Pieces[0]->Kind != piece->Kind
                || back.Pieces[0]->Rotation != piece->Rotation
                || LDrawExportOfPieces({ back.Pieces[0].get() }, "again").Text != model)
                Fail("an imported piece does not come back from its export");
        }
        (void)DescribeLDrawImport(imported);
    } catch (const RunError&) {
    }
    return 0;
}
