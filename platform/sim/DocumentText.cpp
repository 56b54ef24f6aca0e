#include "DocumentText.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "JsonReader.h"

namespace vrksim {
namespace {

using json = nlohmann::json;

// Text the splicing does not follow; the document is then written whole.
struct CannotFollow : std::runtime_error {
    CannotFollow() : std::runtime_error("text not followed") {}
};

// A stretch of the old text: [begin, end).
struct Span {
    std::size_t begin = 0, end = 0;
};

struct Node;

// A member of an object or an element of an array, with the blanks
// around it: `lead` after the "{", "[" or ","; `colon` from the key's end
// to the value (objects only); `after` from the value to the next ",".
struct Item {
    Span lead, key, colon, after;
    std::string name;         // the member's key, decoded
    std::vector<Node> value;  // one node (a vector: Node is incomplete here)
};

struct Node {
    enum class Kind { Scalar, Object, Array } kind = Kind::Scalar;
    Span text;
    std::vector<Item> items;
    Span closing;  // the blanks before the closing "}" or "]"
};

constexpr int kMaxDepth = 200;

// Finds the spans of every value of a text that is valid JSON (the parser
// has read it already, so only its shape is followed here).
class Scanner {
public:
    explicit Scanner(std::string_view text) : t_(text) {}

    Node document() {
        blanks();
        Node root = value(0);
        return root;
    }

private:
    std::string_view t_;
    std::size_t p_ = 0;

    char at() const {
        if (p_ >= t_.size()) throw CannotFollow();
        return t_[p_];
    }

    void blanks() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\n' || t_[p_] == '\r' || t_[p_] == '\t')) ++p_;
    }

    void string() {
        if (at() != '"') throw CannotFollow();
        for (++p_;; ++p_) {
            char c = at();
            if (c == '\\')
                ++p_;
            else if (c == '"')
                break;
        }
        ++p_;
    }

    // A key's text decoded: most keys hold no escape, and a parse of
    // each was most of a write's cost.
    static std::string keyName(std::string_view quoted) {
        if (quoted.find('\\') == std::string_view::npos)
            return std::string(quoted.substr(1, quoted.size() - 2));
        return json::parse(quoted).get<std::string>();
    }

    // After a value: the blanks, then "," (another item follows: true) or
    // the closing character (false).
    bool next(Item& item, Node& node, char close) {
        const std::size_t afterBegin = p_;
        blanks();
        if (at() == ',') {
            item.after = {afterBegin, p_};
            ++p_;
            return true;
        }
        if (at() != close) throw CannotFollow();
        node.closing = {afterBegin, p_};
        ++p_;
        return false;
    }

    Node value(int depth) {
        if (depth > kMaxDepth) throw CannotFollow();
        Node n;
        n.text.begin = p_;
        const char c = at();
        if (c == '{' || c == '[') {
            const bool object = c == '{';
            const char close = object ? '}' : ']';
            n.kind = object ? Node::Kind::Object : Node::Kind::Array;
            ++p_;
            std::size_t lead = p_;
            blanks();
            if (at() == close) {
                n.closing = {lead, p_};
                ++p_;
            } else {
                for (bool more = true; more;) {
                    Item item;
                    item.lead = {lead, p_};
                    if (object) {
                        item.key.begin = p_;
                        string();
                        item.key.end = p_;
                        item.name = keyName(t_.substr(item.key.begin, item.key.end - item.key.begin));
                        const std::size_t colonBegin = p_;
                        blanks();
                        if (at() != ':') throw CannotFollow();
                        ++p_;
                        blanks();
                        item.colon = {colonBegin, p_};
                    }
                    item.value.push_back(value(depth + 1));
                    more = next(item, n, close);
                    n.items.push_back(std::move(item));
                    lead = p_;
                    if (more) blanks();
                }
            }
        } else if (c == '"') {
            string();
        } else {
            const std::size_t begin = p_;
            while (p_ < t_.size() && std::string_view(",]} \t\r\n").find(t_[p_]) == std::string_view::npos)
                ++p_;
            if (p_ == begin) throw CannotFollow();
        }
        n.text.end = p_;
        return n;
    }
};

std::string scalarText(const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); }

// A value on one line, as the servers' hand-written objects are:
// {"id": 1, "name": "Fan 1"}.
void appendOneLine(std::string& out, const json& v) {
    if (v.is_object() && !v.empty()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : v.items()) {
            if (!first) out += ", ";
            first = false;
            out += scalarText(json(key));
            out += ": ";
            appendOneLine(out, member);
        }
        out += '}';
    } else if (v.is_array() && !v.empty()) {
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out += ", ";
            appendOneLine(out, v[i]);
        }
        out += ']';
    } else {
        out += scalarText(v);
    }
}

class Splicer {
public:
    explicit Splicer(std::string_view before) : t_(before) {}

    std::string text(const Node& root, const json& was, const json& now) {
        append(Span{0, root.text.begin});
        value(root, was, now);
        append(Span{root.text.end, t_.size()});
        return std::move(out_);
    }

private:
    std::string_view t_;
    std::string out_;

    void append(const Span& s) { out_.append(t_.data() + s.begin, s.end - s.begin); }

    bool oneLine(const Node& n) const {
        return t_.substr(n.text.begin, n.text.end - n.text.begin).find('\n') == std::string_view::npos;
    }

    // A value written afresh where `oneLine` says how its neighbour or
    // the value it replaces was laid out.
    void fresh(const json& v, bool oneLine) {
        if (oneLine || !(v.is_structured() && !v.empty())) return appendOneLine(out_, v);
        // Indented as a new document is, from the indent of this line.
        const std::size_t lineStart = out_.rfind('\n') == std::string::npos ? 0 : out_.rfind('\n') + 1;
        std::size_t indentEnd = lineStart;
        while (indentEnd < out_.size() && (out_[indentEnd] == ' ' || out_[indentEnd] == '\t')) ++indentEnd;
        const std::string indent = out_.substr(lineStart, indentEnd - lineStart);
        for (char c : v.dump(2, ' ', false, json::error_handler_t::replace)) {
            out_ += c;
            if (c == '\n') out_ += indent;
        }
    }

    // The blanks before a new item, from the item it follows: one blank
    // at least between the items of one line.
    void leadLike(const Item& model) {
        if (model.lead.begin == model.lead.end)
            out_ += ' ';
        else
            append(model.lead);
    }

    void value(const Node& n, const json& was, const json& now) {
        if (was == now) return append(n.text);
        // A container that keeps an item keeps the layout of its items.
        const bool items = !n.items.empty() && !now.empty();
        if (n.kind == Node::Kind::Object && was.is_object() && now.is_object() && items)
            return object(n, was, now);
        if (n.kind == Node::Kind::Array && was.is_array() && now.is_array() && items)
            return array(n, was, now);
        fresh(now, oneLine(n));
    }

    void object(const Node& n, const json& was, const json& now) {
        // A key given twice in the text is not followed.
        if (n.items.size() != was.size()) throw CannotFollow();
        out_ += '{';
        bool first = true;
        for (const Item& item : n.items) {
            auto kept = now.find(item.name);
            if (kept == now.end()) continue;
            if (!first) out_ += ',';
            // The first member keeps the blanks after the "{".
            append(first ? n.items.front().lead : item.lead);
            first = false;
            append(item.key);
            append(item.colon);
            value(item.value.front(), was.at(item.name), *kept);
            append(item.after);
        }
        const Item& model = n.items.back();
        for (const auto& [key, member] : now.items()) {
            if (was.contains(key)) continue;
            if (!first) {
                out_ += ',';
                leadLike(model);
            } else {
                append(n.items.front().lead);
            }
            first = false;
            out_ += scalarText(json(key));
            append(model.colon);
            fresh(member, oneLine(model.value.front()));
        }
        append(n.closing);
        out_ += '}';
    }

    void array(const Node& n, const json& was, const json& now) {
        if (n.items.size() != was.size()) throw CannotFollow();
        out_ += '[';
        const std::size_t kept = std::min(n.items.size(), now.size());
        for (std::size_t i = 0; i < kept; ++i) {
            if (i) out_ += ',';
            append(n.items[i].lead);
            value(n.items[i].value.front(), was[i], now[i]);
            append(n.items[i].after);
        }
        const Item& model = n.items.back();
        for (std::size_t i = kept; i < now.size(); ++i) {
            if (i) {
                out_ += ',';
                leadLike(model);
            } else {
                append(n.items.front().lead);
            }
            fresh(now[i], oneLine(model.value.front()));
        }
        append(n.closing);
        out_ += ']';
    }
};

}  // namespace

std::string newDocumentText(const json& doc) {
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string changedDocumentText(std::string_view before, const json& was, const json& now) {
    try {
        const Node root = Scanner(before).document();
        std::string text = Splicer(before).text(root, was, now);
        // What was spliced must read back as the document (a text the
        // scanner misread would not).
        if (parseDocument(text) == now) return text;
    } catch (const std::exception&) {
        // written whole below
    }
    return newDocumentText(now);
}

}  // namespace vrksim
