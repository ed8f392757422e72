/*
 * Builds locales by running localedef once per name into a fresh scratch directory, which the
 * destructor removes. The constructor stops building at the first failure and keeps its message,
 * so a caller checks that before using a locale. Lookups work through LOCPATH, set either in a
 * child's environment or in this process, and the object has to outlive whatever still loads
 * locales from the directory.
 */
#include "tests/support/built_locales.h"

#include <fcntl.h>
#include <langinfo.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

extern char** environ;

namespace sweatly {
namespace {

constexpr const char* kInstallHint =
    "localedef and the locale sources come with Debian's locales package: "
    "bash scripts/deps.sh test";

// Runs a command with its output in a file; its exit status, or 127 when it
// could not be started.
int RunQuietly(const std::vector<std::string>& arguments, const std::string& output) {
  // File actions run in the order they are added: standard output is opened on the log first, then
  // standard error is made a copy of it. The other way round, error messages would miss the log.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> argv;
  // posix_spawnp wants char* but does not change the strings; the pointers stay valid because the
  // arguments outlive the call.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return 127;
  int status = 0;
  // A child ended by a signal has no exit status and also counts as 127.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 127;
  return WEXITSTATUS(status);
}

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

bool BuiltInLocale(const std::string& name) {
  return name == "C" || name == "C.UTF-8";
}

// Test names may hold only letters, digits and underscores. Names that differ just in punctuation
// come out the same.
std::string LocaleTestName(const std::string& name) {
  std::string test_name = name;
  for (char& c : test_name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return test_name;
}

BuiltLocales::BuiltLocales(const std::vector<std::string>& names) {
  // A writable array, since mkdtemp replaces the X's in place.
  char pattern[] = "/tmp/sweatly-locales-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    failure_ = "no scratch directory for the locales";
    return;
  }
  directory_ = pattern;
  for (const std::string& name : names) {
    if (failure_.empty() && !BuiltInLocale(name)) Build(name);
  }
}

BuiltLocales::~BuiltLocales() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
}

void BuiltLocales::Build(const std::string& name) {
  const size_t point = name.find('.');
  const std::string source = name.substr(0, point);
  // Without a point, as in "de_DE", the whole name is the source and the character set is UTF-8.
  const std::string charset = point == std::string::npos ? "UTF-8" : name.substr(point + 1);
  const std::string log = directory_ + "/localedef.log";
  // Exit status 1 is a warning about the locale source; the locale is built.
  const int status =
      RunQuietly({"localedef", "-i", source, "-f", charset, directory_ + "/" + name}, log);
  if (status == 127) {
    failure_ = std::string("localedef could not be run. ") + kInstallHint;
  } else if (status > 1 || !std::filesystem::exists(directory_ + "/" + name + "/LC_CTYPE")) {
    failure_ = "localedef did not build " + name + " (status " + std::to_string(status) +
               "): " + FileText(log) + kInstallHint;
  }
}

std::vector<std::string> BuiltLocales::Environment(const std::string& name) const {
  if (BuiltInLocale(name)) return {"LC_ALL=" + name};
  return {"LC_ALL=" + name, "LOCPATH=" + directory_};
}

// Switches the process's own LC_CTYPE for a moment, so no other thread may depend on the locale or
// the environment meanwhile. The previous name and the codeset are copied because later setlocale
// calls may overwrite the C library's strings. LOCPATH must be set before the load and is left
// unset afterwards, whatever it held before.
std::string BuiltLocales::CharacterSet(const std::string& name) const {
  // setlocale, not newlocale: glibc's newlocale leaks its copy of LOCPATH.
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  FindInThisProcess(name);
  const bool loaded = std::setlocale(LC_CTYPE, name.c_str()) != nullptr;
  const std::string codeset = loaded ? nl_langinfo(CODESET) : "";
  std::setlocale(LC_CTYPE, previous.c_str());
  unsetenv("LOCPATH");
  return codeset;
}

void BuiltLocales::FindInThisProcess(const std::string& name) const {
  if (BuiltInLocale(name)) {
    unsetenv("LOCPATH");
  } else {
    setenv("LOCPATH", directory_.c_str(), 1);
  }
}

}  // namespace sweatly
