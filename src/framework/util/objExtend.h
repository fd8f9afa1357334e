#pragma once
// Big-number texts: abbreviation with K, M, B, T and the two-letter suffixes aa to at, its inverse,
// hour texts, removal of rich-text tags, and member-wise copying of records.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Serialization.h"

class objExtend {
public:
    // The whole number in numstr (digits, possibly already abbreviated or dotted) shortened:
    // up to 3 digits plain, then "1.5K", "1.23M", "1.23B", "1.234T" (rounded half up, trailing zero
    // decimals dropped), then whole numbers with aa (10^15) ... at (10^72). Numbers of 76 digits or
    // more stay counted in at. A text that is no whole number is logged and returned unchanged.
    static std::string ToKMBTA(std::string_view numstr);

    // The inverse of the abbreviations: "12.34K" gives "12340", "1.5aa" gives 15 and 14 zeros,
    // blanks and dots are dropped ("1 234" gives "1234").
    static std::string clearDot(std::string_view text);

    // The hours component plus the minutes component / 60 with at most two decimals and "H"
    // ("1.5H" for 5400 s). Days are not counted.
    static std::string toTimeHour(double seconds);

    // Removes "<tag>" (when isStart) and "</tag>".
    static std::string RemoveRichTextTag(std::string_view input, std::string_view tag, bool isStart = true);
    // Removes "<tag=...>" openings and "</tag>" closings.
    static std::string RemoveRichTextDynamicTag(std::string_view input, std::string_view tag);

    // Copies every field of the record from source to target: through its Fields list when it has
    // one, otherwise by plain assignment.
    template <class T>
    static void CopyAllTo(const T& source, T& target);
};

namespace objExtendDetail {
struct AddressCollector {
    std::vector<const void*> addresses;
    template <class F, class... Rest>
    void operator()(const char*, F& field, Rest&&...) {
        addresses.push_back(&field);
    }
};
struct Assigner {
    const std::vector<const void*>& addresses;
    size_t next = 0;
    template <class F, class... Rest>
    void operator()(const char*, F& field, Rest&&...) {
        field = *static_cast<const F*>(addresses[next++]);
    }
};
template <class T>
concept HasFieldList = requires(T& t, AddressCollector& c) {
    t.Fields(c);
};
}  // namespace objExtendDetail

template <class T>
void objExtend::CopyAllTo(const T& source, T& target) {
    if (&source == &target) return;
    if constexpr (objExtendDetail::HasFieldList<T>) {
        objExtendDetail::AddressCollector collect;
        const_cast<T&>(source).Fields(collect);  // Fields only takes addresses here
        objExtendDetail::Assigner assign{collect.addresses};
        target.Fields(assign);
    } else {
        static_assert(std::is_copy_assignable_v<T>, "CopyAllTo needs a Fields list or a copyable record");
        target = source;
    }
}
