// The text rules of the file dialogs: splitting a file mask into its directory part
// and its last name, the default extension, the directory list's entries, and a name made
// into a full path. Texts are Windows-1252; nothing here touches the disk.
#pragma once

#include <string>
#include <string_view>

namespace zintar::ui::dialogs {

// The buffers of the dialogs: the mask and the result path, the pattern (the last
// name of a mask) and the default extension with its ".".
inline constexpr size_t kMaskMax = 79;
inline constexpr size_t kPatternMax = 12;
inline constexpr size_t kExtensionMax = 4;

// Everything up to and including the last "\" or ":" ("C:\DATEN\" of "C:\DATEN\*.TXT").
std::string_view directory_part(std::string_view mask);
// What follows it ("*.TXT").
std::string_view last_name(std::string_view mask);
// The last name's part from its first "." on, at most kExtensionMax characters (".TXT");
// empty without a ".".
std::string default_extension(std::string_view mask);
bool has_wildcard(std::string_view mask);
bool has_extension(std::string_view mask);  // the last name holds a "."

// The directory list's entries: a subdirectory as "[NAME]", a drive as "[-C-]".
std::string directory_entry(std::string_view name);
std::string drive_entry(char letter);
// An entry of the directory list as a mask's directory part: "[NAME]" gives
// "NAME\", "[-C-]" gives "C:"; empty for a text of neither form.
std::string entry_directory(std::string_view entry);

// Windows-1252 lower case (A-Z and the capitals 192-222 but 215).
std::string lower_case(std::string_view text);

// A name made into a full path: a drive letter (the current drive's when it names none), the
// directory (the drive's current one when the name does not start with "\"), "." and ".."
// taken away (".." stops at the root), "/" read as "\". `current_dir(letter)` gives a
// drive's current directory as "C:\DATEN" or "C:\". A name that ends in "\" keeps it; an
// empty name gives the current directory with "\" at its end.
std::string full_path(std::string_view name, char current_drive, std::string (*current_dir)(char letter));

}  // namespace zintar::ui::dialogs
