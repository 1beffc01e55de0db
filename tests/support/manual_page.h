#pragma once

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// The troff source of a manual page, read section by section.
class ManualPage {
  public:
    explicit ManualPage(const std::string& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        text_ = text.str();
    }
    bool Empty() const { return text_.empty(); }

    // The tag lines (the line after each .TP) of section `name`, without macros, quotes and font changes.
    std::vector<std::string> Tags(const std::string& name) const {
        std::vector<std::string> tags;
        std::istringstream lines(text_);
        std::string line;
        bool inSection = false, tagNext = false;
        while (std::getline(lines, line)) {
            if (line.rfind(".SH", 0) == 0) {
                inSection = Plain(line.substr(3)) == name;
            } else if (inSection && tagNext) {
                tags.push_back(Plain(line));
            }
            tagNext = inSection && line == ".TP";
        }
        return tags;
    }

    // Every -x and --long option named in the tags of section `name`.
    std::set<std::string> Options(const std::string& name) const {
        std::set<std::string> options;
        static const std::regex kOption("(^|[\\s,])(--?[a-z][a-z0-9-]*)");
        for (const std::string& tag : Tags(name)) {
            for (std::sregex_iterator it(tag.begin(), tag.end(), kOption), end; it != end; ++it) {
                options.insert((*it)[2]);
            }
        }
        return options;
    }

  private:
    // A line as it reads: no leading macro (.B, .BI, ...), quotes, \f font changes; "\-" as "-".
    static std::string Plain(std::string line) {
        line = std::regex_replace(line, std::regex("^\\.[A-Z]+ ?"), "");
        line = std::regex_replace(line, std::regex("\\\\f[BIRP]"), "");
        line = std::regex_replace(line, std::regex("\\\\-"), "-");
        line = std::regex_replace(line, std::regex("\""), "");
        line = std::regex_replace(line, std::regex("\\s+"), " ");
        line = std::regex_replace(line, std::regex("^ | $"), "");
        return line;
    }

    std::string text_;
};

// The options a CLI11 --help text lists: the first word of each option line, split at commas.
inline std::set<std::string> HelpOptions(const std::string& help) {
    std::set<std::string> options;
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first.rfind("-", 0) != 0) {
            continue;
        }
        std::istringstream names(first);
        std::string name;
        while (std::getline(names, name, ',')) {
            options.insert(name);
        }
    }
    return options;
}

}  // namespace test
