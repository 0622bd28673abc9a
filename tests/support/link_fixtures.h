#pragma once

// Files whose pages link to one another by every form a destination takes,
// and the reading back of where an output's links lead (link_targets.h).

#include "support/link_targets.h"

#include <QString>

#include <set>
#include <utility>
#include <vector>

namespace link_fixtures {

// The forms a link's destination takes, in the order each page of
// makeLinkedPages lists its links.
inline constexpr int kLinkForms = 6;

// Four 200 x 200 pages, each with one link of each form to the next page
// (the last to the first):
// - /Dest naming a destination of the catalog's /Dests dictionary;
// - /Dest as a string naming a destination of the /Names /Dests tree
//   (the second page's destination a dictionary with /D);
// - a GoTo action written in the link, its /D such a string;
// - a GoTo action of its own, its /D such a string;
// - a GoTo action written in the link, its /D an array naming the page;
// - /Dest an array naming the page.
// `packed`: the objects in object streams. `moreNames` more destinations
// in the tree ("more 000001", "more 000002", ...), each to the first page.
// `names`: the destinations named as the links name them, or by other names
// alone ("own 1", /Own1, ...), so that the first four links of each page
// lead nowhere. `links`: how the links are written (Links). False where it
// was not written.
enum class Names { AsLinked, Others };
struct Links {
    // Written inside each page's /Annots rather than as objects of their
    // own (the GoTo action of its own stays one).
    bool inPlace = false;
    // Besides, the GoTo actions run more after them (/Next: an action, and
    // an array of a GoTo by name object and a GoTo of its own to the page),
    // the GoTo action of its own runs one by string, the link to the page by
    // a GoTo action has one on entering (/AA /E), and each page has one as
    // it opens (/AA /O, by string) and one as it closes (/AA /C, an object
    // of its own to the page, running one by name object): every one to
    // the same page as the link. Each page has a push button too, going to
    // the page by string, by name object as it is pressed (/AA /D), and
    // to the page as its field is calculated (the field's /AA /C), running
    // one by string.
    bool chained = false;
};
bool makeLinkedPages(const QString& path, bool packed, int moreNames = 0, Names names = Names::AsLinked,
                     Links links = {});

// Whether every node of the file's /Names /Dests tree lists its names in
// sorted order, each kid's /Limits its first and last name, the kids in order.
bool destinationTreeSorted(const QString& path);

// An output page: copy `first` (of the inputs made by makeLinkedPages) of
// page `second`; a first of -1 is a page of the output's own, without links.
using Shown = std::pair<int, int>;

// Where the links of the output pages `shown` lead, as linkTargets reads
// them (of pages made with `links`): each link of a copy's page to the
// first output page showing that copy's next page (0: none), but the links
// by name of the copies in `unnamed` (made with Names::Others), which lead
// nowhere.
std::vector<std::vector<int>> expectedTargets(const std::vector<Shown>& shown,
                                              const std::set<int>& unnamed = {}, Links links = {});

}  // namespace link_fixtures
