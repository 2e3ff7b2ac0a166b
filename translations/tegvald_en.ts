<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="sv_SE">
<context>
    <name>Colours</name>
    <message>
        <source>Röd</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Vit</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Ljusgrå</source>
        <translation>Light grey</translation>
    </message>
    <message>
        <source>Mörkgrå</source>
        <translation>Dark grey</translation>
    </message>
    <message>
        <source>Svart</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Gul</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Olivgrön</source>
        <translation>Olive green</translation>
    </message>
    <message>
        <source>Blå</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Mörkröd</source>
        <translation>Dark red</translation>
    </message>
    <message>
        <source>Grön</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Limegrön</source>
        <translation>Lime green</translation>
    </message>
    <message>
        <source>Mörkturkos</source>
        <translation>Dark turquoise</translation>
    </message>
    <message>
        <source>Glas</source>
        <translation>Glass</translation>
    </message>
    <message>
        <source>Genomskinlig %1</source>
        <translation>Transparent %1</translation>
    </message>
    <message>
        <source>%1 – genomskinlig</source>
        <translation>%1 – see-through</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--size %1: vill ha BREDDxHÖJD med enbart siffror, till exempel 640x480</source>
        <translation>--size %1: wants WIDTHxHEIGHT in plain digits, such as 640x480</translation>
    </message>
    <message>
        <source>--size %1: varje sida ska vara 1 till %2 bildpunkter</source>
        <translation>--size %1: each side must be 1 to %2 pixels</translation>
    </message>
    <message>
        <source>okänd flagga: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>%1 tar inget värde</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>%1 saknar värde</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>FIL</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>UT</source>
        <translation>OUT</translation>
    </message>
    <message>
        <source>Visar den här hjälpen.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>Visar programmets version.</source>
        <translation>Shows the program&apos;s version.</translation>
    </message>
    <message>
        <source>Ritar konstruktionen FIL med vyn som sparats i den, utan fönster.</source>
        <translation>Draws the construction FILE with the view stored in it, without a window.</translation>
    </message>
    <message>
        <source>Skriver bitlistan för konstruktionen FIL som CSV, till standard ut utan -o.</source>
        <translation>Writes the parts list of the construction FILE as CSV, to standard output without -o.</translation>
    </message>
    <message>
        <source>Skriver konstruktionen FIL som en LDraw-modell (.ldr).</source>
        <translation>Writes the construction FILE as an LDraw model (.ldr).</translation>
    </message>
    <message>
        <source>Skriver LDraw-modellen FIL (.ldr, .mpd eller .dat) som en konstruktionsfil (.LGO).</source>
        <translation>Writes the LDraw model FILE (.ldr, .mpd or .dat) as a construction file (.LGO).</translation>
    </message>
    <message>
        <source>Skriver bygganvisningen för konstruktionen FIL som ett häfte i A4 (.pdf).</source>
        <translation>Writes the building instructions of the construction FILE as an A4 booklet (.pdf).</translation>
    </message>
    <message>
        <source>Skriver byggordningen för konstruktionen FIL som CSV, en rad per bit med dess rad i FIL (Steg,Rad,Bit,Färg,X,Y,Z), till standard ut utan -o.</source>
        <translation>Writes the building order of the construction FILE as CSV, one row per piece with its line in FILE (Steg,Rad,Bit,Färg,X,Y,Z), to standard output without -o.</translation>
    </message>
    <message>
        <source>Filen som görs: bilden från --render (.png, .svg eller .pdf), CSV-filen från --parts-list, LDraw-filen från --export-ldraw, konstruktionsfilen från --import-ldraw, häftet från --instructions, CSV-filen från --steps.</source>
        <translation>The file made: the picture of --render (.png, .svg or .pdf), the CSV file of --parts-list, the LDraw file of --export-ldraw, the construction file of --import-ldraw, the booklet of --instructions, the CSV file of --steps.</translation>
    </message>
    <message>
        <source>Bildens storlek i bildpunkter, varje sida 1 till %1 (640x480 om inget anges).</source>
        <translation>The picture&apos;s size in pixels, each side 1 to %1 (640x480 unless given).</translation>
    </message>
    <message>
        <source>BxH</source>
        <translation>WxH</translation>
    </message>
    <message>
        <source>Användning: tegvald [flaggor] [fil]</source>
        <translation>Usage: tegvald [options] [file]</translation>
    </message>
    <message>
        <source>Bygger modeller av klossar med knoppar.</source>
        <translation>Builds models of studded toy bricks.</translation>
    </message>
    <message>
        <source>Flaggor:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Argument:</source>
        <translation>Arguments:</translation>
    </message>
    <message>
        <source>En konstruktion att starta redigeraren med.</source>
        <translation>A construction to start the editor with.</translation>
    </message>
    <message>
        <source>%1 anges mer än en gång</source>
        <translation>%1 is given more than once</translation>
    </message>
    <message>
        <source>--render, --parts-list, --export-ldraw, --import-ldraw, --instructions och --steps går bara en i taget</source>
        <translation>--render, --parts-list, --export-ldraw, --import-ldraw, --instructions and --steps go one at a time</translation>
    </message>
    <message>
        <source>oväntat argument &apos;%1&apos;</source>
        <translation>unexpected argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>-o och --size hör till --render</source>
        <translation>-o and --size go with --render</translation>
    </message>
    <message>
        <source>--render behöver -o UT.png, UT.svg eller UT.pdf</source>
        <translation>--render needs -o OUT.png, OUT.svg or OUT.pdf</translation>
    </message>
    <message>
        <source>--export-ldraw behöver -o UT.ldr</source>
        <translation>--export-ldraw needs -o OUT.ldr</translation>
    </message>
    <message>
        <source>--import-ldraw behöver -o UT.LGO</source>
        <translation>--import-ldraw needs -o OUT.LGO</translation>
    </message>
    <message>
        <source>--instructions behöver -o UT.pdf</source>
        <translation>--instructions needs -o OUT.pdf</translation>
    </message>
    <message>
        <source>--size hör till --render</source>
        <translation>--size goes with --render</translation>
    </message>
    <message>
        <source>standard ut kunde inte skrivas</source>
        <translation>standard output could not be written</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Vill du spara ändringarna i %1?</source>
        <translation>Do you want to save the changes to %1?</translation>
    </message>
    <message>
        <source>Spara</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Spara inte</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>Avbryt</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nej</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>Editing</name>
    <message>
        <source>1 bit markerad</source>
        <translation>1 piece selected</translation>
    </message>
    <message>
        <source>%1 bitar markerade</source>
        <translation>%1 pieces selected</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Kunde inte %1 %2: %3</source>
        <translation>Could not %1 %2: %3</translation>
    </message>
    <message>
        <source>filen är ingen konstruktionsfil</source>
        <translation>the file is not a construction file</translation>
    </message>
    <message>
        <source>öppna</source>
        <translation>open</translation>
    </message>
    <message>
        <source>Slut på minne när %1 lästes</source>
        <translation>Out of memory while reading %1</translation>
    </message>
    <message>
        <source>Bitarna kan inte läggas ner: någon av dem når över höjdsnittet.</source>
        <translation>The pieces cannot be put down: one of them reaches above the height cut.</translation>
    </message>
    <message>
        <source>den läses in som något annat</source>
        <translation>it reads back as something else</translation>
    </message>
    <message>
        <source>biten &quot;%1&quot; går inte att läsa in igen (%2)</source>
        <translation>the piece &quot;%1&quot; cannot be read back (%2)</translation>
    </message>
    <message>
        <source>Urklippet innehåller inga bitar att klistra in.</source>
        <translation>The clipboard holds no pieces to paste.</translation>
    </message>
    <message>
        <source>spara</source>
        <translation>save</translation>
    </message>
    <message>
        <source>Slut på minne när %1 sparades</source>
        <translation>Out of memory while saving %1</translation>
    </message>
    <message>
        <source>modellen har fler delar än en konstruktion kan ha</source>
        <translation>the model has more parts than a construction can hold</translation>
    </message>
    <message>
        <source>filen är ingen LDraw-modell</source>
        <translation>the file is not an LDraw model</translation>
    </message>
    <message>
        <source>Slut på minne</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Okänt fel</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>det är en mapp</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>filsystemet är skrivskyddat</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>filen är ett program som körs</source>
        <translation>the file is a running program</translation>
    </message>
    <message>
        <source>för många filer är öppna</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>diskkvoten är slut</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>namnet är för långt</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>för många symboliska länkar i rad</source>
        <translation>too many symbolic links in a row</translation>
    </message>
    <message>
        <source>läs- eller skrivfel på enheten</source>
        <translation>read or write error on the device</translation>
    </message>
    <message>
        <source>den som läste från röret slutade läsa</source>
        <translation>the reader of the pipe stopped reading</translation>
    </message>
    <message>
        <source>slut på minne</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>något annat</source>
        <translation>something else</translation>
    </message>
    <message>
        <source>ett namngivet rör</source>
        <translation>a named pipe</translation>
    </message>
    <message>
        <source>en enhet</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>ett uttag</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>det är ingen vanlig fil utan %1</source>
        <translation>it is not an ordinary file but %1</translation>
    </message>
    <message>
        <source>filen är %1 byte, mer än de %2 byte (%3 MiB) som läses</source>
        <translation>the file is %1 bytes, more than the %2 bytes (%3 MiB) that are read</translation>
    </message>
    <message>
        <source>slut på minne när filen lästes</source>
        <translation>out of memory while reading the file</translation>
    </message>
    <message>
        <source>den som läser från röret har inte tagit emot något på %1 sekunder</source>
        <translation>the reader of the pipe has taken nothing for %1 seconds</translation>
    </message>
    <message>
        <source>ingen läser från röret</source>
        <translation>nobody reads from the pipe</translation>
    </message>
    <message>
        <source>%1; det gamla innehållet finns kvar i %2</source>
        <translation>%1; the old contents are kept in %2</translation>
    </message>
    <message>
        <source>det är samma fil som konstruktionen %1, som inte skrivs över</source>
        <translation>it is the same file as the construction %1, which is not overwritten</translation>
    </message>
    <message>
        <source>häftet kunde inte göras</source>
        <translation>the booklet could not be made</translation>
    </message>
    <message>
        <source>bilden kunde inte göras</source>
        <translation>the picture could not be made</translation>
    </message>
    <message>
        <source>bilden måste vara en .png-, .svg- eller .pdf-fil</source>
        <translation>the picture must be a .png, .svg or .pdf file</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Den sparade vyn går inte att visa i det här fönstret; konstruktionen visas med förminskning %1 i stället.</source>
        <translation>The saved view cannot be shown in this window; the construction is shown at zoom %1 instead.</translation>
    </message>
    <message>
        <source>Namnlös</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>%1 kunde inte läsas helt.</source>
        <translation>%1 could not be read completely.</translation>
    </message>
    <message>
        <source> Rad %1 har tal som inte går att läsa eller en bit utan storlek.</source>
        <translation> Line %1 has numbers that cannot be read or a piece without a size.</translation>
    </message>
    <message>
        <source> %1 rader har tal som inte går att läsa eller bitar utan storlek; den första är rad %2.</source>
        <translation> %1 lines have numbers that cannot be read or pieces without a size; the first is line %2.</translation>
    </message>
    <message>
        <source> Efter filslutstecknet på rad %1 står text som inte lästes.</source>
        <translation> After the end-of-file mark on line %1 there is text that was not read.</translation>
    </message>
    <message>
        <source>%1 kunde inte läsas helt när den öppnades, och det som inte lästes går förlorat om den sparas nu. Spara ändå?</source>
        <translation>%1 could not be read completely when it was opened, and what was not read is lost if it is saved now. Save anyway?</translation>
    </message>
    <message>
        <source>Filen har ändrats av ett annat program sedan den öppnades. Spara ändå?</source>
        <translation>The file has been changed by another program since it was opened. Save anyway?</translation>
    </message>
    <message>
        <source>Spara konstruktion</source>
        <translation>Save construction</translation>
    </message>
</context>
<context>
    <name>Form</name>
    <message>
        <source>Standardbitar</source>
        <translation>Standard pieces</translation>
    </message>
    <message>
        <source>Större bitar</source>
        <translation>Larger pieces</translation>
    </message>
    <message>
        <source>Standard takbitar</source>
        <translation>Standard roof pieces</translation>
    </message>
    <message>
        <source>Diverse</source>
        <translation>Miscellaneous</translation>
    </message>
    <message>
        <source>Breda takbitar</source>
        <translation>Wide roof pieces</translation>
    </message>
    <message>
        <source>Fönster, dörrar</source>
        <translation>Windows, doors</translation>
    </message>
    <message>
        <source>Lägg nya bitar överst</source>
        <translation>Put new pieces on top</translation>
    </message>
    <message>
        <source>Tjock bottenplatta</source>
        <translation>Thick base plate</translation>
    </message>
    <message>
        <source>Skär i höjdled</source>
        <translation>Cut by height</translation>
    </message>
    <message>
        <source>Förstoringsgrad</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Byt sida med bitar</source>
        <translation>Change the page of pieces</translation>
    </message>
    <message>
        <source>Flytta bilden i sidled</source>
        <translation>Move the picture sideways</translation>
    </message>
    <message>
        <source>Flytta bilden i höjdled</source>
        <translation>Move the picture up and down</translation>
    </message>
    <message>
        <source>Färg</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Tegvald-filer (*.LGO)|*.LGO|Alla filer (*.*)|*.*</source>
        <translation>Tegvald files (*.LGO)|*.LGO|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Tegvald-filer (*.LGO)|*.LGO|LDraw-modeller (*.ldr *.mpd *.dat)|*.ldr;*.mpd;*.dat|Alla filer (*.*)|*.*</source>
        <translation>Tegvald files (*.LGO)|*.LGO|LDraw models (*.ldr *.mpd *.dat)|*.ldr;*.mpd;*.dat|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Avsluta</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Skriv ut</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Sudda allt</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Vrid vänster</source>
        <translation>Turn left</translation>
    </message>
    <message>
        <source>Vrid bakåt</source>
        <translation>Tilt back</translation>
    </message>
    <message>
        <source>Vrid framåt</source>
        <translation>Tilt forward</translation>
    </message>
    <message>
        <source>Vrid höger</source>
        <translation>Turn right</translation>
    </message>
    <message>
        <source>Visa knoppar</source>
        <translation>Show studs</translation>
    </message>
    <message>
        <source>Trådmodell</source>
        <translation>Wireframe</translation>
    </message>
    <message>
        <source>Bottenplattan genomskinlig underifrån</source>
        <translation>Base plate see-through from below</translation>
    </message>
    <message>
        <source>Hämta konstruktion</source>
        <translation>Open construction</translation>
    </message>
    <message>
        <source>Spara konstruktion</source>
        <translation>Save construction</translation>
    </message>
    <message>
        <source>Förstora</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Förminska</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Rita om</source>
        <translation>Redraw</translation>
    </message>
    <message>
        <source>Pekare</source>
        <translation>Pointer</translation>
    </message>
    <message>
        <source>Knoppar</source>
        <translation>Studs</translation>
    </message>
    <message>
        <source>Säker</source>
        <translation>Safe</translation>
    </message>
    <message>
        <source>Slö</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Uppifrån</source>
        <translation>From above</translation>
    </message>
    <message>
        <source>Framifrån</source>
        <translation>From the front</translation>
    </message>
    <message>
        <source>Från höger</source>
        <translation>From the right</translation>
    </message>
    <message>
        <source>Från vänster</source>
        <translation>From the left</translation>
    </message>
    <message>
        <source>Bakifrån</source>
        <translation>From behind</translation>
    </message>
    <message>
        <source>Snett från vänster</source>
        <translation>Obliquely from the left</translation>
    </message>
    <message>
        <source>Snett från vänster bakifrån</source>
        <translation>Obliquely from the left behind</translation>
    </message>
    <message>
        <source>Snett från höger bakifrån</source>
        <translation>Obliquely from the right behind</translation>
    </message>
    <message>
        <source>Snett från höger</source>
        <translation>Obliquely from the right</translation>
    </message>
    <message>
        <source>Från sidan</source>
        <translation>From the side</translation>
    </message>
    <message>
        <source>Sparade inställningar</source>
        <translation>Saved settings</translation>
    </message>
    <message>
        <source>Bottenplatta:</source>
        <translation>Base plate:</translation>
    </message>
    <message>
        <source>Längd</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Bredd</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Tjock</source>
        <translation>Thick</translation>
    </message>
    <message>
        <source>Genomskinlig</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Växla sida</source>
        <translation>Change page</translation>
    </message>
    <message>
        <source>Normalvärden på allt</source>
        <translation>Defaults for everything</translation>
    </message>
    <message>
        <source>Rita långsamt, bit för bit</source>
        <translation>Draw slowly, piece by piece</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>Placera bit</source>
        <translation>Place piece</translation>
    </message>
    <message>
        <source>Placera # bitar</source>
        <translation>Place # pieces</translation>
    </message>
    <message>
        <source>Flytta bit</source>
        <translation>Move piece</translation>
    </message>
    <message>
        <source>Flytta # bitar</source>
        <translation>Move # pieces</translation>
    </message>
    <message>
        <source>Lyft bit</source>
        <translation>Lift piece</translation>
    </message>
    <message>
        <source>Lyft # bitar</source>
        <translation>Lift # pieces</translation>
    </message>
    <message>
        <source>Ta bort bit</source>
        <translation>Delete piece</translation>
    </message>
    <message>
        <source>Ta bort # bitar</source>
        <translation>Delete # pieces</translation>
    </message>
    <message>
        <source>Vrid bit</source>
        <translation>Turn piece</translation>
    </message>
    <message>
        <source>Vrid # bitar</source>
        <translation>Turn # pieces</translation>
    </message>
    <message>
        <source>Byt färg</source>
        <translation>Change colour</translation>
    </message>
    <message>
        <source>Byt färg på # bitar</source>
        <translation>Change colour of # pieces</translation>
    </message>
    <message>
        <source>Ändra knoppar</source>
        <translation>Change studs</translation>
    </message>
    <message>
        <source>Ändra knoppar på # bitar</source>
        <translation>Change studs of # pieces</translation>
    </message>
    <message>
        <source>Ändra bottenplatta</source>
        <translation>Change base plate</translation>
    </message>
    <message>
        <source>Sudda allt</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Öppna</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Ny</source>
        <translation>New</translation>
    </message>
</context>
<context>
    <name>Instructions</name>
    <message>
        <source>Steg %1 av %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message>
        <source>Steg</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Rad</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Bit</source>
        <translation>Piece</translation>
    </message>
    <message>
        <source>Färg</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Lösa bitar</source>
        <translation>Loose pieces</translation>
    </message>
</context>
<context>
    <name>InstructionsBooklet</name>
    <message>
        <source>Sida %1 av %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Bygganvisning</source>
        <translation>Building instructions</translation>
    </message>
    <message>
        <source>Bitlista (%1 bitar)</source>
        <translation>Parts list (%1 pieces)</translation>
    </message>
</context>
<context>
    <name>InstructionsWindow</name>
    <message>
        <source>Bygganvisning</source>
        <translation>Building instructions</translation>
    </message>
    <message>
        <source>Första steget (Home)</source>
        <translation>First step (Home)</translation>
    </message>
    <message>
        <source>Föregående steg (Page Up, vänsterpil)</source>
        <translation>Previous step (Page Up, left arrow)</translation>
    </message>
    <message>
        <source>Nästa steg (Page Down, högerpil)</source>
        <translation>Next step (Page Down, right arrow)</translation>
    </message>
    <message>
        <source>Sista steget (End)</source>
        <translation>Last step (End)</translation>
    </message>
    <message>
        <source>Vrid vänster</source>
        <translation>Turn left</translation>
    </message>
    <message>
        <source>Vrid höger</source>
        <translation>Turn right</translation>
    </message>
    <message>
        <source>Vrid bakåt</source>
        <translation>Tilt back</translation>
    </message>
    <message>
        <source>Vrid framåt</source>
        <translation>Tilt forward</translation>
    </message>
    <message>
        <source>Förstora</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Förminska</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Spara som PDF…</source>
        <translation>Save as PDF…</translation>
    </message>
    <message>
        <source>Stäng</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Spara bygganvisning</source>
        <translation>Save building instructions</translation>
    </message>
    <message>
        <source>PDF-dokument (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
</context>
<context>
    <name>KeyboardHelp</name>
    <message>
        <source>Tangenter</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Gör</source>
        <translation>Does</translation>
    </message>
    <message>
        <source>Stäng</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Mus och tangenter</source>
        <translation>Mouse and keys</translation>
    </message>
    <message>
        <source>Med musen</source>
        <translation>With the mouse</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>Vänsterpil, högerpil</source>
        <translation>Left arrow, right arrow</translation>
    </message>
    <message>
        <source>Flytta biten i sidled, med Skift ett steg; utan bit: sänk och höj höjdsnittet</source>
        <translation>Move the piece sideways, with Shift one step; without a piece: lower and raise the height cut</translation>
    </message>
    <message>
        <source>Uppåtpil, nedåtpil</source>
        <translation>Up arrow, down arrow</translation>
    </message>
    <message>
        <source>Flytta biten framåt och bakåt, med Skift ett steg</source>
        <translation>Move the piece forward and back, with Shift one step</translation>
    </message>
    <message>
        <source>Höj och sänk biten, med Skift en platta; utan bit: föregående och nästa sida</source>
        <translation>Raise and lower the piece, with Shift one plate; without a piece: previous and next page</translation>
    </message>
    <message>
        <source>Lägg ner biten</source>
        <translation>Put the piece down</translation>
    </message>
    <message>
        <source>Vrid biten</source>
        <translation>Turn the piece</translation>
    </message>
    <message>
        <source>Esc, Backsteg</source>
        <translation>Esc, Backspace</translation>
    </message>
    <message>
        <source>Släpp biten; en lyft bit tas bort</source>
        <translation>Let go of the piece; a lifted piece is deleted</translation>
    </message>
    <message>
        <source>Utan bit: ta bort markeringen; med en lyft grupp: lägg tillbaka den</source>
        <translation>Without a piece: clear the selection; with a lifted group: put it back</translation>
    </message>
    <message>
        <source>Delete, Backsteg</source>
        <translation>Delete, Backspace</translation>
    </message>
    <message>
        <source>Utan bit: ta bort de markerade bitarna</source>
        <translation>Without a piece: delete the selected pieces</translation>
    </message>
    <message>
        <source>Tab, Skift+Tab</source>
        <translation>Tab, Shift+Tab</translation>
    </message>
    <message>
        <source>Tangentbordet till fönstret eller till ritytan</source>
        <translation>Keyboard to the window or to the drawing area</translation>
    </message>
    <message>
        <source>Normalvärden på allt</source>
        <translation>Defaults for everything</translation>
    </message>
    <message>
        <source>Säker: lägg nya bitar överst, på och av</source>
        <translation>Safe: put new pieces on top, on and off</translation>
    </message>
    <message>
        <source>Numeriskt +, −</source>
        <translation>Keypad +, −</translation>
    </message>
    <message>
        <source>Förstora, förminska</source>
        <translation>Zoom in, zoom out</translation>
    </message>
    <message>
        <source>Hämta konstruktion</source>
        <translation>Open construction</translation>
    </message>
    <message>
        <source>Spara konstruktion</source>
        <translation>Save construction</translation>
    </message>
    <message>
        <source>Sudda allt</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Trådmodell</source>
        <translation>Wireframe</translation>
    </message>
    <message>
        <source>Bottenplattan genomskinlig underifrån</source>
        <translation>Base plate see-through from below</translation>
    </message>
    <message>
        <source>Visa knoppar</source>
        <translation>Show studs</translation>
    </message>
    <message>
        <source>Ny</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Öppna…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Spara</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Ctrl+Skift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>Spara som…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>Skriv ut…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Avsluta</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Ångra</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ctrl+Skift+Z, Ctrl+Y</source>
        <translation>Ctrl+Shift+Z, Ctrl+Y</translation>
    </message>
    <message>
        <source>Gör om</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Klipp ut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Kopiera</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Klistra in</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Duplicera</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Markera allt</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Ctrl+klick</source>
        <translation>Ctrl+click</translation>
    </message>
    <message>
        <source>Markera biten eller ta bort markeringen</source>
        <translation>Select the piece or clear its selection</translation>
    </message>
    <message>
        <source>Ctrl+Tab, Ctrl+Skift+Tab</source>
        <translation>Ctrl+Tab, Ctrl+Shift+Tab</translation>
    </message>
    <message>
        <source>Tangentbordet till nästa eller föregående knapp, ruta eller lista</source>
        <translation>Keyboard to the next or previous button, box or list</translation>
    </message>
    <message>
        <source>Knoppar på/av: på de markerade bitarna, annars på biten under musen</source>
        <translation>Studs on/off: on the selected pieces, otherwise on the piece under the mouse</translation>
    </message>
</context>
<context>
    <name>LDraw</name>
    <message>
        <source>%1 del blev en bit.</source>
        <translation>%1 part became a piece.</translation>
    </message>
    <message>
        <source>%1 delar blev bitar.</source>
        <translation>%1 parts became pieces.</translation>
    </message>
    <message>
        <source> Utelämnade:</source>
        <translation> Left out:</translation>
    </message>
    <message>
        <source> okända delar: %1;</source>
        <translation> unknown parts: %1;</translation>
    </message>
    <message>
        <source> delar som inte är vridna i kvarts varv kring lodlinjen: %1;</source>
        <translation> parts not turned in quarter turns about the vertical: %1;</translation>
    </message>
    <message>
        <source> delar utanför rutnätet: %1;</source>
        <translation> parts off the grid: %1;</translation>
    </message>
    <message>
        <source> oläsliga rader: %1;</source>
        <translation> unreadable lines: %1;</translation>
    </message>
</context>
<context>
    <name>LongWork</name>
    <message>
        <source>Läser in</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Sparar</source>
        <translation>Saving</translation>
    </message>
    <message>
        <source>Sorterar</source>
        <translation>Sorting</translation>
    </message>
    <message>
        <source>%1 %2 av %3 bitar</source>
        <translation>%1 %2 of %3 pieces</translation>
    </message>
    <message>
        <source>Ritar stegen för</source>
        <translation>Drawing the steps of</translation>
    </message>
    <message>
        <source>Exporterar</source>
        <translation>Exporting</translation>
    </message>
    <message>
        <source>Räknar</source>
        <translation>Counting</translation>
    </message>
    <message>
        <source>Ordnar stegen för</source>
        <translation>Ordering the steps of</translation>
    </message>
    <message>
        <source>Ritar</source>
        <translation>Drawing</translation>
    </message>
</context>
<context>
    <name>Mouse</name>
    <message>
        <source>Klick på en bit i paletten</source>
        <translation>Click a piece in the palette</translation>
    </message>
    <message>
        <source>Ta en sådan bit i handen</source>
        <translation>Take such a piece in hand</translation>
    </message>
    <message>
        <source>Klick på ritytan med en bit i handen</source>
        <translation>Click the drawing area holding a piece</translation>
    </message>
    <message>
        <source>Placera biten; en likadan bit blir kvar i handen</source>
        <translation>Place the piece; another like it stays in hand</translation>
    </message>
    <message>
        <source>Klick på en placerad bit</source>
        <translation>Click a placed piece</translation>
    </message>
    <message>
        <source>Lyft upp biten för att flytta den; klicka igen där den ska stå</source>
        <translation>Pick the piece up to move it; click again where it is to stand</translation>
    </message>
    <message>
        <source>Högerklick med en bit i handen</source>
        <translation>Right click holding a piece</translation>
    </message>
    <message>
        <source>Vrid biten i handen</source>
        <translation>Turn the piece in hand</translation>
    </message>
    <message>
        <source>Högerklick på en bit</source>
        <translation>Right click a piece</translation>
    </message>
    <message>
        <source>Ge biten den valda färgen</source>
        <translation>Give the piece the chosen colour</translation>
    </message>
    <message>
        <source>Ctrl+högerklick på en bit</source>
        <translation>Ctrl+right click a piece</translation>
    </message>
    <message>
        <source>Vrid biten</source>
        <translation>Turn the piece</translation>
    </message>
    <message>
        <source>Alt+högerklick på en bit</source>
        <translation>Alt+right click a piece</translation>
    </message>
    <message>
        <source>Knoppar på/av (även Redigera → Knoppar på/av, K)</source>
        <translation>Studs on/off (also Edit → Studs on/off, K)</translation>
    </message>
    <message>
        <source>Klick på en färgruta</source>
        <translation>Click a colour cell</translation>
    </message>
    <message>
        <source>Välj färg; de markerade bitarna får den</source>
        <translation>Choose the colour; the selected pieces get it</translation>
    </message>
    <message>
        <source>Högerklick på en färgruta</source>
        <translation>Right click a colour cell</translation>
    </message>
    <message>
        <source>Bakgrundens färg (Visa → Standardbakgrund ger den vanliga igen)</source>
        <translation>Background colour (View → Default background gives the usual one back)</translation>
    </message>
    <message>
        <source>Skift+dra med höger knapp</source>
        <translation>Shift+drag with the right button</translation>
    </message>
    <message>
        <source>Vrid och luta vyn</source>
        <translation>Turn and tilt the view</translation>
    </message>
    <message>
        <source>Skift+dra med vänster knapp</source>
        <translation>Shift+drag with the left button</translation>
    </message>
    <message>
        <source>Flytta vyn</source>
        <translation>Pan the view</translation>
    </message>
    <message>
        <source>Mushjulet</source>
        <translation>Mouse wheel</translation>
    </message>
    <message>
        <source>Förstora, förminska</source>
        <translation>Zoom in, zoom out</translation>
    </message>
    <message>
        <source>Dra från en tom plats</source>
        <translation>Drag from an empty place</translation>
    </message>
    <message>
        <source>Markera bitarna inom rutan; med Ctrl läggs de till</source>
        <translation>Select the pieces inside the rectangle; with Ctrl they are added</translation>
    </message>
    <message>
        <source>Ctrl+klick på en bit</source>
        <translation>Ctrl+click a piece</translation>
    </message>
    <message>
        <source>Markera biten eller ta bort markeringen</source>
        <translation>Select the piece or take it out of the selection</translation>
    </message>
    <message>
        <source>Klick på en markerad bit</source>
        <translation>Click a selected piece</translation>
    </message>
    <message>
        <source>Lyft alla markerade bitar; klicka igen där de ska stå</source>
        <translation>Pick up all selected pieces; click again where they are to stand</translation>
    </message>
    <message>
        <source>Högerklick på en markerad bit</source>
        <translation>Right click a selected piece</translation>
    </message>
    <message>
        <source>Färg, med Ctrl vridning och med Alt knoppar för alla markerade</source>
        <translation>Colour, with Ctrl turn and with Alt studs, for all selected</translation>
    </message>
    <message>
        <source>Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+D</source>
        <translation>Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+D</translation>
    </message>
    <message>
        <source>Markera allt, kopiera, klipp ut, klistra in, duplicera</source>
        <translation>Select all, copy, cut, paste, duplicate</translation>
    </message>
</context>
<context>
    <name>PartsList</name>
    <message>
        <source>Tak</source>
        <translation>Slope</translation>
    </message>
    <message>
        <source>Nock</source>
        <translation>Ridge</translation>
    </message>
    <message>
        <source>Nockände</source>
        <translation>Ridge end</translation>
    </message>
    <message>
        <source>Hörn</source>
        <translation>Corner</translation>
    </message>
    <message>
        <source>Innerhörn</source>
        <translation>Inner corner</translation>
    </message>
    <message>
        <source>Rund</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>Fönster</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Dörr</source>
        <translation>Door</translation>
    </message>
    <message>
        <source>Hjul</source>
        <translation>Wheel</translation>
    </message>
    <message>
        <source>Platta</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Kloss</source>
        <translation>Brick</translation>
    </message>
    <message>
        <source>Bottenplatta %1</source>
        <translation>Base plate %1</translation>
    </message>
    <message>
        <source>Bit</source>
        <translation>Piece</translation>
    </message>
    <message>
        <source>Färg</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Antal</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Totalt</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Utelämnade bitar utan storlek</source>
        <translation>Left-out pieces without a size</translation>
    </message>
    <message>
        <source>lutande tak</source>
        <translation>sloping roof</translation>
    </message>
    <message>
        <source>taknock, lutar åt båda hållen</source>
        <translation>roof ridge, sloping both ways</translation>
    </message>
    <message>
        <source>nockens ände, lutar åt tre håll</source>
        <translation>ridge end, sloping three ways</translation>
    </message>
    <message>
        <source>yttre takhörn</source>
        <translation>outer roof corner</translation>
    </message>
    <message>
        <source>inre takhörn</source>
        <translation>inner roof corner</translation>
    </message>
    <message>
        <source>rund bit</source>
        <translation>round piece</translation>
    </message>
    <message>
        <source>fönster</source>
        <translation>window</translation>
    </message>
    <message>
        <source>dörr</source>
        <translation>door</translation>
    </message>
    <message>
        <source>hjul</source>
        <translation>wheel</translation>
    </message>
    <message>
        <source>platta, en tredjedels kloss hög</source>
        <translation>plate, a third of a brick high</translation>
    </message>
    <message>
        <source>kloss</source>
        <translation>brick</translation>
    </message>
    <message>
        <source>hög kloss</source>
        <translation>tall brick</translation>
    </message>
    <message>
        <source>1 knopp</source>
        <translation>1 stud</translation>
    </message>
    <message>
        <source>%1 × %2 knoppar</source>
        <translation>%1 × %2 studs</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1: %2, %3</translation>
    </message>
</context>
<context>
    <name>PartsListWindow</name>
    <message>
        <source>Bitlista</source>
        <translation>Parts list</translation>
    </message>
    <message>
        <source>Bit</source>
        <translation>Piece</translation>
    </message>
    <message>
        <source>Färg</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Antal</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>bit</source>
        <translation>piece</translation>
    </message>
    <message>
        <source>bitar</source>
        <translation>pieces</translation>
    </message>
    <message>
        <source> (%1 %2 utan storlek hoppades över)</source>
        <translation> (%1 %2 without a size skipped)</translation>
    </message>
    <message>
        <source>Spara som CSV…</source>
        <translation>Save as CSV…</translation>
    </message>
    <message>
        <source>Kopiera</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Stäng</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Spara bitlista</source>
        <translation>Save parts list</translation>
    </message>
    <message>
        <source>CSV-filer (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Totalt: %1 %2, varav %3 %4</source>
        <translation>Total: %1 %2, of which %3 %4</translation>
    </message>
    <message>
        <source>basplatta</source>
        <translation>base plate</translation>
    </message>
    <message>
        <source>basplattor</source>
        <translation>base plates</translation>
    </message>
</context>
<context>
    <name>ShareMenu</name>
    <message>
        <source>Exportera bild</source>
        <translation>Export picture</translation>
    </message>
    <message>
        <source>Bredd:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Höjd:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Avbryt</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>1 bit</source>
        <translation>1 piece</translation>
    </message>
    <message>
        <source>%1 bitar</source>
        <translation>%1 pieces</translation>
    </message>
    <message>
        <source>%1 ersattes med närmaste standardbitar</source>
        <translation>%1 replaced by the nearest standard parts</translation>
    </message>
    <message>
        <source>%1 utelämnades</source>
        <translation>%1 left out</translation>
    </message>
    <message>
        <source> och </source>
        <translation> and </translation>
    </message>
    <message>
        <source> Utelämnade bitar står som kommentarer i filen.</source>
        <translation> Left-out pieces are written as comments in the file.</translation>
    </message>
    <message>
        <source>%1 utan storlek hoppades över.</source>
        <translation>%1 without a size skipped.</translation>
    </message>
    <message>
        <source>PNG-bild (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>SVG-bild (*.svg)</source>
        <translation>SVG pictures (*.svg)</translation>
    </message>
    <message>
        <source>PDF-dokument (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>Exportera till LDraw</source>
        <translation>Export to LDraw</translation>
    </message>
    <message>
        <source>LDraw-filer (*.ldr)</source>
        <translation>LDraw files (*.ldr)</translation>
    </message>
    <message>
        <source>Spara bygganvisning</source>
        <translation>Save building instructions</translation>
    </message>
    <message>
        <source>Exportera bild…</source>
        <translation>Export Picture…</translation>
    </message>
    <message>
        <source>Exportera till LDraw…</source>
        <translation>Export to LDraw…</translation>
    </message>
    <message>
        <source>Bitlista…</source>
        <translation>Parts List…</translation>
    </message>
    <message>
        <source>Bygganvisning…</source>
        <translation>Building Instructions…</translation>
    </message>
    <message>
        <source>Bygganvisning som PDF…</source>
        <translation>Building Instructions as PDF…</translation>
    </message>
</context>
<context>
    <name>Views</name>
    <message>
        <source>Uppifrån</source>
        <translation>From above</translation>
    </message>
    <message>
        <source>Framifrån</source>
        <translation>From the front</translation>
    </message>
    <message>
        <source>Från höger</source>
        <translation>From the right</translation>
    </message>
    <message>
        <source>Från vänster</source>
        <translation>From the left</translation>
    </message>
    <message>
        <source>Bakifrån</source>
        <translation>From behind</translation>
    </message>
    <message>
        <source>Snett från vänster</source>
        <translation>Obliquely from the left</translation>
    </message>
    <message>
        <source>Snett från höger bakifrån</source>
        <translation>Obliquely from the right behind</translation>
    </message>
    <message>
        <source>Snett från vänster bakifrån</source>
        <translation>Obliquely from the left behind</translation>
    </message>
    <message>
        <source>Snett från höger</source>
        <translation>Obliquely from the right</translation>
    </message>
    <message>
        <source>Från sidan</source>
        <translation>From the side</translation>
    </message>
</context>
<context>
    <name>WorkProgress</name>
    <message>
        <source>Arbetar…</source>
        <translation>Working…</translation>
    </message>
    <message>
        <source>Avbryt</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>tegvald::TMainMenu</name>
    <message>
        <source>&amp;Arkiv</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Ny</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Öppna…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Öppna senaste</source>
        <translation>Open Recent</translation>
    </message>
    <message>
        <source>Spara</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Spara som…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>Skriv ut…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Avsluta</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>&amp;Redigera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Ångra</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Gör om</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Klipp ut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Kopiera</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Klistra in</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Duplicera</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Markera allt</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Ta bort</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>&amp;Visa</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Normalvärden	Home</source>
        <translation>Defaults	Home</translation>
    </message>
    <message>
        <source>Visa knoppar	O</source>
        <translation>Show Studs	O</translation>
    </message>
    <message>
        <source>Trådmodell	T</source>
        <translation>Wireframe	T</translation>
    </message>
    <message>
        <source>Bottenplattan genomskinlig underifrån	B</source>
        <translation>Base Plate See-through from Below	B</translation>
    </message>
    <message>
        <source>Förstora	Numeriskt +</source>
        <translation>Zoom In	Keypad +</translation>
    </message>
    <message>
        <source>Förminska	Numeriskt −</source>
        <translation>Zoom Out	Keypad −</translation>
    </message>
    <message>
        <source>Språk</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>&amp;Hjälp</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Om Tegvald</source>
        <translation>About Tegvald</translation>
    </message>
    <message>
        <source>Tegvald %1

Bygg tredimensionella modeller av klossar med knoppar.

Licens: GPL-3.0-or-later</source>
        <translation>Tegvald %1

Build three-dimensional models of studded bricks.

Licence: GPL-3.0-or-later</translation>
    </message>
    <message>
        <source>Knoppar på/av	K</source>
        <translation>Studs on/off	K</translation>
    </message>
    <message>
        <source>Standardbakgrund</source>
        <translation>Default background</translation>
    </message>
    <message>
        <source>Mus och tangenter</source>
        <translation>Mouse and keys</translation>
    </message>
</context>
<context>
    <name>tegvald::TMainWindow</name>
    <message>
        <source>Ritytan</source>
        <translation>Drawing area</translation>
    </message>
</context>
<context>
    <name>tegvald::TPaintBoxWidget</name>
    <message>
        <source>Ritytan</source>
        <translation>Drawing area</translation>
    </message>
    <message>
        <source>Modellen och bottenplattan</source>
        <translation>The model and the base plate</translation>
    </message>
</context>
<context>
    <name>tegvald::TPaletteList</name>
    <message>
        <source>Bläddra i %1</source>
        <translation>Scroll %1</translation>
    </message>
</context>
</TS>
