// The parts of the file-channel unit, each registering its commands, functions and system
// variables; files_install.cpp calls them.
#pragma once

namespace zintar::data::files {

void register_channel_commands();  // assign, open, close, byte write, position, rename, erase, attributes
void register_file_commands();     // copy, directories, file mode
void register_channel_functions(); // attributes, date, byte read, position, size, end of file
void register_file_functions();    // disks, directories, searches, file size, INI entries
void register_files_sysvars();     // I/O status, current drive, Windows directories
void install_text_opener();        // the area-variable load reads through the DOS layer

}  // namespace zintar::data::files
