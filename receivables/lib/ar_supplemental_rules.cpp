// The splitting rules of the supplemental customer file: name passes, city and
// state, the state table. No file and no screen here; see ar_supplemental.h.
#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <vector>

#include "receivables/lib/ar_supplemental.h"

namespace suite {
namespace {

// Derives the point-of-sale fields from free-text customer data. SplitCustomerName tries its
// patterns in a fixed order and returns at the first hit; SplitCityState cuts the trailing state
// off the city and has StateCodeFor reduce it to a code. BuildSupplementalWorking combines both
// results into the values the user can edit, and SupplementalRecordFrom turns the edited values
// into fixed-width fields. Nothing is kept between calls, so a result depends on the arguments and
// on the order of the tables and tests.
constexpr std::array<StateEntry, 56> kStates = {{
    {"AK", "ALASKA"},         {"AL", "ALABAMA"},        {"AR", "ARKANSAS"},       {"AS", "AMERICAN SAMOA"},
    {"AZ", "ARIZONA"},        {"CA", "CALIFORNIA"},     {"CO", "COLORADO"},       {"CT", "CONNECTICUT"},
    {"DC", "DISTRICT OF COLUMBIA"}, {"DE", "DELAWARE"}, {"FL", "FLORIDA"},        {"GA", "GEORGIA"},
    {"GU", "GUAM"},           {"HI", "HAWAII"},         {"IA", "IOWA"},           {"ID", "IDAHO"},
    {"IL", "ILLINOIS"},       {"IN", "INDIANA"},        {"KS", "KANSAS"},         {"KY", "KENTUCKY"},
    {"LA", "LOUISIANA"},      {"MA", "MASSACHUSETTS"},  {"MD", "MARYLAND"},       {"ME", "MAINE"},
    {"MI", "MICHIGAN"},       {"MN", "MINNESOTA"},      {"MO", "MISSOURI"},       {"MP", "MARIANA ISLANDS"},
    {"MS", "MISSISSIPPI"},    {"MT", "MONTANA"},        {"NC", "NORTH CAROLINA"}, {"ND", "NORTH DAKOTA"},
    {"NE", "NEBRASKA"},       {"NH", "NEW HAMPSHIRE"},  {"NJ", "NEW JERSEY"},     {"NM", "NEW MEXICO"},
    {"NV", "NEVADA"},         {"NY", "NEW YORK"},       {"OH", "OHIO"},           {"OK", "OKLAHOMA"},
    {"OR", "OREGON"},         {"PA", "PENNSYLVANIA"},   {"PR", "PUERTO RICO"},    {"RI", "RHODE ISLAND"},
    {"SC", "SOUTH CAROLINA"}, {"SD", "SOUTH DAKOTA"},   {"TN", "TENNESSEE"},      {"TX", "TEXAS"},
    {"UT", "UTAH"},           {"VA", "VIRGINIA"},       {"VI", "VIRGIN ISLANDS"}, {"VT", "VERMONT"},
    {"WA", "WASHINGTON"},     {"WI", "WISCONSIN"},      {"WV", "WEST VIRGINIA"},  {"WY", "WYOMING"},
}};

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string RightTrim(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? "" : std::string(text.substr(0, last + 1));
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool ContainsAny(std::string_view w, std::initializer_list<std::string_view> list) {
  return std::any_of(list.begin(), list.end(), [&](std::string_view x) { return w.find(x) != std::string_view::npos; });
}

// The first word of `text` (leading blanks skipped) and the trimmed rest.
void FirstWordAndRest(std::string_view text, std::string& word, std::string& rest) {
  const std::string t = Trim(text);
  const size_t blank = t.find(' ');
  word = t.substr(0, blank);
  rest = blank == std::string::npos ? "" : Trim(std::string_view(t).substr(blank));
}

std::string Slice(std::string_view text, size_t from, size_t count) {
  if (from >= text.size()) return "";
  return Trim(text.substr(from, count));
}

constexpr std::string_view kCoupleForms[] = {
    "MR AND MRS ", "MR OR MRS ", "MRS AND MR ", "MRS OR MR ", "MR AND MS ", "MR OR MS ", "MS AND MR",
    "MS OR MR ",   "MR. AND MRS.", "MR. OR MRS. ", "MRS. AND MR.", "MRS. OR MR.", "MR. AND MS.", "MR. OR MS. ",
    "MS. AND MR.", "MS. OR MR. ", "DR. AND MRS", "PASTOR", "PAS AND MRS", "SGT AND MRS", "PFC AND MRS",
    "LCP AND MRS", "CPT AND MRS", "MR & MRS ", "MRS & MR ", "MR & MS ", "MS & MR", "MR. & MRS.",
    "MRS. & MR.", "MR. & MS.", "MS. & MR.", "DR. & MRS", "PAS & MRS", "SGT & MRS", "PFC & MRS",
    "LCP & MRS", "CPT & MRS"};
constexpr std::string_view kTitles[] = {"DR.", "SGT.", "CPT.", "PAS.", "PFC.", "LCP.", "MRS.", "MR."};
constexpr std::string_view kParticles[] = {" VON ", " MAC ", " MC ", " VAN ", "-  ", " O' ",
                                           " D' ",  " LA ",  " DI ", " DA ",  " DC "};

// State words of two or more words: the last word and how many words join it.
int WordsBefore(const std::vector<std::string>& words) {
  // `words` must not be empty. The size tests keep the result within the number of words before
  // the last, because SplitCityState subtracts it from an unsigned index.
  const std::string& last = words.back();
  if (words.size() >= 2 && last == "VIRGINIA" && words[words.size() - 2] == "WEST") return 1;
  if (last == "COLUMBIA") {
    if (words.size() >= 3 && words[words.size() - 2] == "OF") return 2;
    return words.size() >= 2 ? 1 : 0;
  }
  static constexpr std::string_view kJoining[] = {"SAMOA",  "ISLANDS",  "HAMPSHIRE", "JERSEY", "MEXICO",
                                                  "YORK",   "CAROLINA", "DAKOTA",    "RICO"};
  for (std::string_view j : kJoining)
    if (last == j && words.size() >= 2) return 1;
  return 0;
}

// Periods count as letters so that N.Y. stays one word. The cast is needed because isalpha is
// undefined for negative character values.
bool IsStateLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '.'; }

}  // namespace

const StateEntry* StateTable(size_t& count) {
  count = kStates.size();
  return kStates.data();
}

std::string StateCodeFor(std::string_view word) {
  std::string w = Upper(word);
  w.erase(std::remove(w.begin(), w.end(), '.'), w.end());
  w = Trim(w);
  if (w.empty()) return "";
  // A two-letter word is compared with the codes alone: as a prefix, AL would meet ALASKA first
  // and give AK.
  if (w.size() == 2) {
    for (const auto& s : kStates)
      if (s.code == w) return std::string(s.code);
  } else {
    for (const auto& s : kStates)
      if (s.name.substr(0, std::min(w.size(), s.name.size())) == w && w.size() <= s.name.size())
        return std::string(s.code);
  }
  return w.substr(0, 2);
}

SplitName SplitCustomerName(std::string_view customerName) {
  SplitName out;
  std::string w = Upper(customerName);
  // Padding to 27 lets patterns with a trailing blank match at the end of a shorter name: ACME CO
  // matches " CO " only because of it. It also keeps the slices that start at 0 and 10 inside the
  // string.
  w.resize(std::max<size_t>(w.size(), 27), ' ');
  const std::string trimmed = RightTrim(w);

  auto company = [&] {
    out.company = true;
    out.companyName = RightTrim(w.substr(0, 25));
    out.firstName = Slice(w, 0, 10);
    out.lastName = Slice(w, 10, 15);
    return out;
  };

  // These marks match anywhere, even inside a word. The company tests precede the couple, title
  // and comma passes, so SMITH, JOHN INC. is a company and not a person with a comma.
  if (ContainsAny(w, {"CO.", "CORP.", "INC.", "PSC.", "COMPANY", "CPA", "LTD.", "PC.", "PA.", "P.C.", "P.A."}))
    return company();
  if (ContainsAny(w, {" CO ", "CORP", ",INC", " INC ", "PSC", "COMPANY", " LTD ", " LTD", " PC ", " PA ", ",PC ",
                      ",PA "}))
    return company();
  // Decides for an ending that no blank follows, which after the padding takes a name of 27
  // characters or more.
  if (EndsWith(trimmed, " CO") || EndsWith(trimmed, " INC") || EndsWith(trimmed, " PC") || EndsWith(trimmed, " PA"))
    return company();
  for (std::string_view form : kCoupleForms) {
    // Trailing blanks of a form are cut before the search, so they have no effect. The first form
    // in table order wins, wherever it stands in the name: MR AND MRS JOHN SMITH gives JOHN and
    // SMITH.
    const std::string f = RightTrim(form);
    const size_t at = w.find(f);
    if (at == std::string::npos) continue;
    FirstWordAndRest(std::string_view(w).substr(at + f.size()), out.firstName, out.lastName);
    return out;
  }
  // Has to follow the couple forms, or MR & MRS JOHN SMITH would count as a company. A name left
  // with either sign, such as SMITH & JONES, is one.
  if (ContainsAny(w, {"&", " AND "})) return company();
  for (std::string_view title : kTitles) {
    const size_t at = w.find(title);
    if (at == std::string::npos) continue;
    std::string word;
    FirstWordAndRest(std::string_view(w).substr(at + title.size()), word, out.lastName);
    // The title stays with the first name: DR. JOHN SMITH gives "DR. JOHN" and SMITH. This pass
    // precedes the period pass, which would leave DR. alone as the first name.
    out.firstName = std::string(title) + " " + word;
    return out;
  }
  for (std::string_view particle : kParticles) {
    const size_t at = w.find(particle);
    if (at == std::string::npos) continue;
    out.firstName = Trim(std::string_view(w).substr(0, at));
    // The cut falls at the start of the particle, which therefore belongs to the last name: JOHN
    // VAN DYKE gives JOHN and VAN DYKE.
    out.lastName = Trim(std::string_view(w).substr(at));
    return out;
  }
  if (const size_t comma = w.find(','); comma != std::string::npos) {
    auto noCommas = [](std::string text) {
      text.erase(std::remove(text.begin(), text.end(), ','), text.end());
      return Trim(text);
    };
    out.lastName = noCommas(w.substr(0, comma));
    out.firstName = noCommas(w.substr(comma + 1));
    return out;
  }
  if (const size_t period = w.find('.'); period != std::string::npos) {
    out.firstName = Trim(w.substr(0, period + 1));
    out.lastName = Trim(w.substr(period + 1));
    return out;
  }
  // A leading blank is not a word break: the first word starts at the first letter.
  const size_t start = w.find_first_not_of(' ');
  const size_t blank = start == std::string::npos ? std::string::npos : w.find(' ', start);
  // A single short word such as SMITH finds its blank in the padding and becomes the first name,
  // with an empty last name. A name without a break before position 25 falls to the fixed slices,
  // as does an all-blank name, where both parts come out empty.
  if (blank != std::string::npos && blank < 25) {
    out.firstName = w.substr(start, blank - start);
    out.lastName = Trim(std::string_view(w).substr(blank));
    return out;
  }
  out.firstName = Slice(w, 0, 10);
  out.lastName = Slice(w, 10, 15);
  return out;
}

CityState SplitCityState(std::string_view cityStateField) {
  CityState out;
  const std::string text = RightTrim(cityStateField);
  // The words made of letters (periods count, removed later) with where each starts.
  std::vector<std::string> words;
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size();) {
    if (!IsStateLetter(text[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && IsStateLetter(text[i])) ++i;
    std::string word = Upper(text.substr(start, i - start));
    word.erase(std::remove(word.begin(), word.end(), '.'), word.end());
    words.push_back(word);
    starts.push_back(start);
  }
  if (words.empty()) {
    out.city = Trim(text).substr(0, 23);
    return out;
  }
  const size_t last = words.size() - 1;
  const size_t first = last - static_cast<size_t>(WordsBefore(words));
  std::string stateWord;
  // NEW YORK, NEW YORK has four words: the last two are joined again, which gives NY, and the city
  // ends before the third.
  for (size_t k = first; k <= last; ++k) stateWord += (k > first ? " " : "") + words[k];
  out.state = StateCodeFor(stateWord);
  // The cut uses the position in the original text, since the words have lost their periods and
  // been capitalized. ST. LOUIS, MO keeps the period in its city and loses the comma.
  std::string city = text.substr(0, starts[first]);
  city.erase(std::remove(city.begin(), city.end(), ','), city.end());
  out.city = Trim(city).substr(0, 23);
  return out;
}

SupplementalWorking BuildSupplementalWorking(const CustomerRecord& customer) {
  SupplementalWorking w;
  w.lowerCaseId = customer.id != Upper(customer.id);
  const SplitName name = SplitCustomerName(customer.name);
  w.company = name.company;
  w.companyName = name.companyName;
  w.lastName = name.lastName.substr(0, 17);
  w.firstName = name.firstName.substr(0, 12);
  const CityState place = SplitCityState(customer.cityState);
  w.city = place.city;
  w.state = place.state;
  return w;
}

SupplementalCustomerRecord SupplementalRecordFrom(const CustomerRecord& customer,
                                                  const SupplementalWorking& working) {
  SupplementalCustomerRecord r;
  r.customerId = PadText(customer.id, 6);
  r.address1 = PadText(customer.address1, 25);
  r.address2 = PadText(customer.address2, 25);
  r.zip = PadText(customer.zip, 10);
  r.isCompany = working.company ? 'Y' : 'N';
  if (working.company) {
    // Cut from the confirmed company name, because the form does not ask for first and last name
    // when the customer is a company. Padding to 25 comes first: substr at 10 would throw on a
    // name shorter than that.
    const std::string name = PadText(working.companyName, 25);
    r.firstName = name.substr(0, 10);
    r.lastName = name.substr(10, 15);
  } else {
    r.lastName = PadText(working.lastName, 15);
    r.firstName = PadText(working.firstName, 10);
  }
  r.city = PadText(working.city, 23);
  r.state = PadText(working.state, 2);
  return r;
}

}  // namespace suite
