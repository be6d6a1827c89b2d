// tessary-convert [--view zx|mixed] IN OUT...: opens a picture and saves it in other types, for
// build pipelines, through the same Open and Save as the window's.
#include <csignal>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/program_version.h"
#include "commands/session.h"
#include "convert/message_toolkit.h"
#include "files/file_commands.h"
#include "picture/view_commands.h"

namespace tessary {
namespace {

constexpr const char* kName = "tessary-convert";
constexpr int kFailed = 1;
constexpr int kWrongUse = 2;

struct Arguments {
  bool help = false;
  bool version = false;
  std::optional<ViewMode> view;
  std::vector<std::string> paths;
  std::string wrong;  // what is wrong with the command line, if anything
};

// ".tsy .atr"
std::string Extensions(std::span<const FileType> types) {
  std::string listed;
  for (const FileType& type : types) {
    if (!listed.empty()) listed += ' ';
    listed += std::string(".") + type.extension;
  }
  return listed;
}

void PrintUsage(std::FILE* to) {
  std::fprintf(to,
               "Usage: %s [--view zx|mixed] IN OUT...\n"
               "Opens the picture IN (%s) and saves it as each OUT\n"
               "(%s), each file's type taken from its extension.\n"
               "The view, mixed unless given, is what .bmp and .png show.\n"
               "  --view zx|mixed  the ZX Spectrum's colours or the mixed colours\n"
               "  --help           this help\n"
               "  --version        the version\n",
               kName, Extensions(OpenTypes()).c_str(), Extensions(SaveTypes()).c_str());
}

Arguments Parse(std::span<char*> words) {
  Arguments arguments;
  bool options = true;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (!options || word == "-" || !word.starts_with('-')) {
      arguments.paths.emplace_back(word);
    } else if (word == "--") {
      options = false;
    } else if (word == "--help" || word == "-h") {
      arguments.help = true;
    } else if (word == "--version") {
      arguments.version = true;
    } else if (word == "--view" || word.starts_with("--view=")) {
      std::string_view mode;
      if (word != "--view") {
        mode = word.substr(std::string_view("--view=").size());
      } else if (i + 1 < words.size()) {
        mode = words[++i];
      }
      if (mode == "zx") {
        arguments.view = ViewMode::Zx;
      } else if (mode == "mixed") {
        arguments.view = ViewMode::Mixed;
      } else {
        arguments.wrong = "--view takes zx or mixed";
      }
    } else {
      arguments.wrong = "unknown option " + std::string(word);
    }
  }
  if (arguments.wrong.empty() && arguments.paths.size() < 2) {
    arguments.wrong = arguments.paths.empty() ? "no picture to open" : "no file to save";
  }
  return arguments;
}

// What was printed reached its reader; otherwise the help or the version is no success.
int Printed() {
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : kFailed;
}

void Report(const std::string& file, const std::string& text) {
  std::fprintf(stderr, "%s: %s: %s\n", kName, file.c_str(), text.c_str());
}

// The core's messages about file, each on a line of its own.
void ReportMessages(const std::string& file, MessageToolkit& toolkit) {
  for (const std::string& message : toolkit.TakeMessages()) Report(file, message);
}

int Convert(const Arguments& arguments) {
  const std::string& in = arguments.paths.front();
  const std::span<const std::string> outs = std::span(arguments.paths).subspan(1);
  // Every name is checked before anything is written.
  bool named = true;
  const std::optional<int> inType = TypeOfName(OpenTypes(), in);
  if (!inType) {
    Report(in, "opens only " + Extensions(OpenTypes()));
    named = false;
  }
  std::vector<int> outTypes;
  for (const std::string& out : outs) {
    const std::optional<int> type = TypeOfName(SaveTypes(), out);
    if (!type) {
      Report(out, "saves only " + Extensions(SaveTypes()));
      named = false;
    }
    outTypes.push_back(type.value_or(0));
  }
  if (!named) return kFailed;

  Session session;
  MessageToolkit toolkit;
  ShowStart(session, toolkit);
  if (arguments.view) ShowView(*session.workspace, toolkit, *arguments.view);
  if (!OpenChosen(session.files, *session.workspace, toolkit, {in, *inType})) {
    ReportMessages(in, toolkit);
    return kFailed;
  }
  bool saved = true;
  for (std::size_t i = 0; i < outs.size(); ++i) {
    if (!SaveChosen(session.files, *session.workspace, toolkit, {outs[i], outTypes[i]})) {
      ReportMessages(outs[i], toolkit);
      saved = false;
    }
  }
  return saved ? 0 : kFailed;
}

}  // namespace
}  // namespace tessary

int main(int argc, char** argv) {
  using namespace tessary;
  // A message nobody reads, or one past the file-size limit of a log, is lost, not the files
  // still to be written after it.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  const Arguments arguments = Parse(std::span(argv + 1, argv + argc));
  if (arguments.help) {
    PrintUsage(stdout);
    return Printed();
  }
  if (arguments.version) {
    std::printf("%s %s\n", kName, kProgramVersion);
    return Printed();
  }
  if (!arguments.wrong.empty()) {
    std::fprintf(stderr, "%s: %s\n", kName, arguments.wrong.c_str());
    PrintUsage(stderr);
    return kWrongUse;
  }
  return Convert(arguments);
}
