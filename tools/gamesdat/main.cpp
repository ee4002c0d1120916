// gamesdat-compile: compiles game definitions into GAMES.DAT, or prints a GAMES.DAT back as
// definition text.
//   gamesdat-compile -o GAMES.DAT FILE.game|FOLDER...
//   gamesdat-compile --print GAMES.DAT
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_definitions.h"
#include "core/games_dat.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::cerr << "usage: gamesdat-compile -o GAMES.DAT FILE.game|FOLDER...\n"
               "       gamesdat-compile --print GAMES.DAT\n";
  return 2;
}

bool ReadSource(const std::string& path, std::vector<DefinitionSource>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot be read\n";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  out.push_back({path, text.str()});
  return true;
}

int Print(const std::string& path) {
  auto lines = platform::ReadTextLines(path);
  if (!lines) {
    std::cerr << path << ": cannot be read\n";
    return 1;
  }
  std::string error;
  auto data = DecodeGamesDat(*lines, &error);
  if (!data) {
    std::cerr << path << ": " << error << "\n";
    return 1;
  }
  std::cout << PrintGamesDat(*data);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--print") return Print(args[1]);
  if (args.size() < 3 || args[0] != "-o") return Usage();
  std::string output = args[1];
  std::vector<DefinitionSource> sources;
  bool readable = true;
  for (size_t i = 2; i < args.size(); ++i) {
    std::error_code ec;
    if (fs::is_directory(args[i], ec)) {
      std::vector<std::string> files;
      for (const auto& entry : fs::directory_iterator(args[i], ec))
        if (entry.path().extension() == ".game") files.push_back(entry.path().string());
      std::sort(files.begin(), files.end());
      for (const std::string& f : files) readable = ReadSource(f, sources) && readable;
    } else {
      readable = ReadSource(args[i], sources) && readable;
    }
  }
  if (!readable) return 1;
  std::vector<std::string> errors;
  auto data = CompileGameDefinitions(sources, errors);
  for (const std::string& e : errors) std::cerr << e << "\n";
  if (!data) return 1;
  if (!platform::ReplaceFile(output, EncodeGamesDat(*data))) {
    std::cerr << output << ": cannot be written\n";
    return 1;
  }
  return 0;
}
