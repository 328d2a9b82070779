#pragma once

#include <string>
#include <string_view>

namespace talvoren {

class JsonScratch;

// The words of a text material's content, in whichever form the editor stored them:
// - a JSON object text with a string member "text": that member, exactly;
// - style markup (see textWithoutMarkup): the words inside it;
// - anything else: the content as it stands.
// `scratch` is the caller's, kept across calls so that its tree is allocated once per draft.
std::string subtitleText(const std::string& content, JsonScratch& scratch);

// The markup rule alone. Markup is one or more styled runs one after another, each a run of
// opening style tags (`<` + name, then `>`, `=` or a blank, up to the next `>`), the words, and
// the closing tags of that run (`</` + name + `>`) in reverse order. Only the editor's own style
// tags count: font, size, color, useLetterColor, outline, shadow and background; any other tag
// (`<i>`) is part of the words. It gives the runs' words joined, each exactly as it stands except
// that a run with any tag but `font` drops the one `[` `]` pair the editor wraps its words in.
// Content that is not markup is given back as it stands; so is a run of more than 16 tags, which
// the editor never writes.
std::string textWithoutMarkup(std::string_view content);

}  // namespace talvoren
