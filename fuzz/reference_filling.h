// The filling of one term in a template, written the plain way for the fuzz targets'
// reference model and the template tests (tests/templates_test.cpp): the text is edited in
// place, and after each replacement the search for the leftmost occurrence starts again from
// the first character.
#pragma once

#include <cstddef>
#include <string>

namespace reference {

// The announcer's bounds on filling, which stop it whatever the value holds.
const size_t kMostReplacements = 16384;
const size_t kMostInsertedBytes = size_t{4} << 20;

// Fills every occurrence of term in text with value, leftmost first, by the plain rule; the
// text stays as it stands once kMostReplacements replacements are made, or when the next
// would bring the values put in past kMostInsertedBytes, as the announcer stops there.
//
// Returns false, leaving text unusable, where the plain rule gives no answer: when its
// leftmost occurrence lies wholly inside the value put in last (the rule would then never
// end: the announcer leaves such an occurrence as written, by a choice of its own), or when
// its work, a search from the start and a shift of the text per replacement, would pass
// work_budget bytes.
bool FillPlainly(std::string& text, const std::string& term, const std::string& value,
                 size_t work_budget);

// Fills every occurrence of term in text with value as the announcer does: the plain rule
// with the announcer's choices where it would never end. An occurrence wholly inside the
// value put in last is passed over and stays as written; the bounds are those of
// FillPlainly. Returns false, leaving text unusable, when the work would pass work_budget.
bool FillAsAnnounced(std::string& text, const std::string& term, const std::string& value,
                     size_t work_budget);

}  // namespace reference
