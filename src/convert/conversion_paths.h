// Path rules of the conversion commands, apart from the file dialogs that apply them.
#pragma once

#include <string>
#include <string_view>

namespace faltrix {

// The file name without its folder.
std::string fileNameOf(const std::string& path);

// The extension of the file name (after its last '.', without it); empty when there is none.
std::string extensionOf(const std::string& path);

// `path` with "." + extension appended when its file name has no extension.
std::string withDefaultExtension(const std::string& path, std::string_view extension);

// The STL file proposed for an input: the path up to its last '.' (within the file name) followed
// by ".stl", or the whole path followed by ".stl".
std::string proposedOutputPath(const std::string& inputPath);

}  // namespace faltrix
