// The match trace's lines as fields: "point set=0 game=1 ..." gives kind "point" and each
// key=value pair.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace sorv::test {

using Fields = std::map<std::string, std::string>;

inline Fields fieldsOf(const std::string& line) {
  Fields f;
  std::istringstream in(line);
  std::string word;
  in >> word;
  f["kind"] = word;
  while (in >> word) {
    const size_t eq = word.find('=');
    if (eq != std::string::npos) f[word.substr(0, eq)] = word.substr(eq + 1);
  }
  return f;
}

// A field as a number; -999 when the line has no such field.
inline int number(const Fields& f, const std::string& key) {
  const auto it = f.find(key);
  return it == f.end() ? -999 : std::stoi(it->second);
}

// The trace's lines of one kind, in order.
inline std::vector<Fields> linesOf(const std::string& trace, const std::string& kind) {
  std::vector<Fields> out;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    Fields f = fieldsOf(line);
    if (f["kind"] == kind) out.push_back(f);
  }
  return out;
}

// The serve awards that the serves so far have earned, after each "serve" line: "5" from the
// first mark, "6" from the second, "7" for one under the soft mark, in the speed checked
// (km/h); "-" while none is due.
inline std::vector<std::string> serveAwardsDue(const std::vector<Fields>& serves) {
  constexpr int kSoftBelow = 120, kFirstMark = 150, kSecondMark = 180;
  bool soft = false, first = false, second = false;
  std::vector<std::string> due;
  for (const Fields& serve : serves) {
    const int checked = number(serve, "checked");
    soft = soft || checked < kSoftBelow;
    first = first || checked >= kFirstMark;
    second = second || checked >= kSecondMark;
    std::string awards = first ? "5" : "";
    if (second) awards += ",6";
    if (soft) awards += awards.empty() ? "7" : ",7";
    due.push_back(awards.empty() ? "-" : awards);
  }
  return due;
}

}  // namespace sorv::test
