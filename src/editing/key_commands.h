#pragma once

#include <string>
#include <vector>

namespace tegvald
{

// One line of the keyboard's help: the keys and what they do.
struct TKeyCommand {
    std::string Keys;
    std::string Action;
};

// Every key command of the editor, the menu's shortcuts included, in the order the help lists them.
std::vector<TKeyCommand> KeyCommands();

// Every mouse action of the editor, on the drawing area, the palette and the colour cells: what the
// user does and what it does, in the order the help lists them.
std::vector<TKeyCommand> MouseCommands();

} // namespace tegvald
