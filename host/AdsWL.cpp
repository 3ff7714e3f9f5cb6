/*
 * Carries the cross-promotion configuration from request to live state. getAds posts a JSON body;
 * getRMD unpacks the reply's rc, msg and data, and getAdsRet goes on only when rc is 0 and data is
 * a string. That string is an XML document, which ParseWeaponsXml reads into a copy of
 * gameWLManager and then swaps in whole. Only after that is the text cached and the picture
 * download started. The state is static, so the temporary AdsWL in the reply callback works on the
 * same configuration as the instance that sent the request.
 */
#include "host/AdsWL.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/log/Debug.h"
#include "engine/net/WebRequests.h"
#include "host/FileManager.h"
#include "host/GameQn.h"
#include "host/Printable.h"
#include "host/QnAds.h"

namespace {

// Limits the notice about a missing service to one log line per process, or until ResetForTests
// clears it.
bool noServiceLogged = false;

// The result is a view into the caller's text and must not outlive it. The casts to unsigned char
// are needed because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// A decimal integer with optional blanks around it and an optional sign.
std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it can't use, so the end must be the end of the
    // text: " 12 " gives 12, while "12px", an empty text and 3000000000, which overflows int, give
    // nothing.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Case is ignored, so " TRUE " counts as true; "1" and "yes" give nullopt, which callers take as
// "leave the field alone".
std::optional<bool> ParseBool(std::string_view s) {
    s = Trim(s);
    // Only the input is lowered, so word must be given in lower case.
    auto is = [&](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
        return true;
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}

// All the text inside an element, as a document reader's inner text.
std::string InnerText(const pugi::xml_node& node) {
    std::string out;
    // Children are visited in document order, so text split up by CDATA sections or nested
    // elements joins up in reading order.
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            out += n.value();
        else if (n.type() == pugi::node_element)
            out += InnerText(n);
    }
    return out;
}

// Deepest nesting of arrays and objects in a JSON text, counted without
// parsing it; stops counting once past limit.
int JsonDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // A backslash hides the next character, so an escaped quote does not end the string.
            // Brackets inside strings are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Depth grows by one at a time, so this returns limit + 1, which is all the caller's
            // comparison needs.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// For example "120, -40" sets x to 120 and y to -40, "120,abc" sets only x, and "abc,5" changes
// nothing. Parts after the second are ignored.
void ParsePosition(const char* what, const std::string& text, engine::Vec2& pos) {
    std::vector<std::string_view> parts;
    std::string_view rest = text;
    for (;;) {
        std::size_t comma = rest.find(',');
        // Runs at least once, even for an empty text, so parts[0] below exists in every case.
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // A bad number ends the reading; what was read before it stays.
    if (auto x = ParseInt(parts[0])) {
        pos.x = static_cast<float>(*x);
        if (parts.size() > 1) {
            if (auto y = ParseInt(parts[1])) pos.y = static_cast<float>(*y);
        }
    }
    engine::Debug::Log("{}: {}, {}", what, pos.x, pos.y);
}

// Fields start with the defaults of GameWL. A missing element, or a number or flag that does not
// parse, leaves its field as it was. Element names are matched with their case, and other names
// are only logged.
std::shared_ptr<GameWL> ParseAd(const pugi::xml_node& ad) {
    auto gw = std::make_shared<GameWL>();
    for (pugi::xml_node c = ad.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        std::string_view key = c.name();
        std::string value = InnerText(c);
        engine::Debug::Log("ad {}: {}", Printable(key, 40), Printable(value));
        auto setInt = [&](int& field) {
            if (auto v = ParseInt(value)) field = *v;
        };
        auto setBool = [&](bool& field) {
            if (auto v = ParseBool(value)) field = *v;
        };
        if (key == "adtype")
            setInt(gw->adtype);
        else if (key == "name")
            gw->name = value;
        else if (key == "package")
            gw->package = value;
        else if (key == "img")
            gw->img = value;
        else if (key == "filename")
            gw->filename = value;
        else if (key == "MenuShow")
            setBool(gw->bMenuShow);
        else if (key == "StoreShow")
            setBool(gw->bStoreShow);
        else if (key == "PlayShow")
            setBool(gw->bPlayShow);
        else if (key == "ExitShow")
            setBool(gw->bExitShow);
        else if (key == "showinterval")
            setInt(gw->showinterval);
        else if (key == "showcount")
            setInt(gw->showcount);
    }
    return gw;
}

}  // namespace

int AdsWL::LanguageCode(engine::SystemLanguage language) {
    int code = static_cast<int>(language);
    // Values outside 0 to 42 fold into 42: 10 stays 10, while -1 and 43 both become 42.
    return code >= 0 && code <= 42 ? code : 42;
}

// Numbers and flags travel as strings. AdsWLVersion is the id of the configuration held now, so it
// follows each accepted document that brings a new id. A square screen counts as portrait.
std::string AdsWL::RequestBody() {
    nlohmann::json body = {
        {"ServerVersion", "1"},
        {"AppVersion", "1"},
        {"ApiLevel", "16"},
        {"PackageName", GameQn::packageName},
        {"Language", LanguageCode(engine::Application::systemLanguage())},
        {"Platform", "Android"},
        {"AdsWLVersion", std::to_string(gameWLManager.id)},
        {"Test", bTest ? "True" : "False"},
        {"orientation",
         engine::Screen::width() > engine::Screen::height() ? "landscape" : "portrait"},
    };
    return body.dump();
}

void AdsWL::getAds() {
    // Reset before the early return below, so ret also stays -1 when no service is set or the
    // request fails.
    Reset2();
    if (serviceUrl.empty()) {
        if (!noServiceLogged)
            engine::Debug::Log(
                "no cross-promotion service set (--promo-url or CARRUN_PROMO_URL): no request "
                "made");
        noServiceLogged = true;
        return;
    }
    std::string base = serviceUrl;
    // ServicePath starts with a slash, so slashes at the end of the base would double it.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    engine::WebLimits limits;
    limits.maxBytes = kMaxReplyBytes;
    engine::WebRequests::Post(
        base + ServicePath, RequestBody(), "application/json",
        [](const engine::WebReply& reply) {
            // The callback captures nothing, so the AdsWL that sent the request need not exist any
            // more when the reply comes.
            if (!reply.ok()) {
                engine::Debug::Log("cross-promotion request failed: {}", reply.error);
                return;
            }
            AdsWL().getAdsRet(reply.body);
        },
        limits);
}

std::shared_ptr<RMD> AdsWL::getRMD(const std::string& postRet) {
    engine::Debug::Log("cross-promotion reply: {}", Printable(postRet, 2000));
    auto r = std::make_shared<RMD>();
    // Published before decoding: rmd and the returned pointer share one record, and an early
    // return leaves in it the fields set so far.
    rmd = r;
    // Measured on the raw text, so a reply nested too deeply never becomes a JSON tree. 64 levels
    // pass, 65 do not.
    if (JsonDepth(postRet, kMaxJsonDepth) > kMaxJsonDepth) {
        engine::Debug::LogWarning("cross-promotion reply nested deeper than {}: ignored",
                                  kMaxJsonDepth);
        return r;
    }
    // The last argument turns exceptions off; malformed text gives a discarded value, which the
    // next line tests.
    nlohmann::json j = nlohmann::json::parse(postRet, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogWarning("cross-promotion reply is no JSON object");
        return r;
    }
    auto rcIt = j.find("rc");
    if (rcIt == j.end()) return r;
    // rc may come as a number or as a string: 0 and "0" both give 0, while 0.5 and true do not
    // parse and end the decoding.
    std::optional<int> rc = ParseInt(rcIt->is_string() ? rcIt->get<std::string>() : rcIt->dump());
    if (!rc) return r;
    r->setRc(*rc);
    auto msgIt = j.find("msg");
    // The fields are read in the order rc, msg, data, and the first one missing ends the decoding,
    // so data is taken only from a reply that also has a msg.
    if (msgIt == j.end()) return r;
    r->setMsg(msgIt->is_string() ? msgIt->get<std::string>() : msgIt->dump());
    auto dataIt = j.find("data");
    if (dataIt == j.end()) return r;
    r->setData(*dataIt);
    return r;
}

void AdsWL::getAdsRet(const std::string& postRet) {
    std::shared_ptr<RMD> r = getRMD(postRet);
    engine::Debug::Log("rc: {} msg: {} data: {}", r->rc, Printable(r->msg),
                       Printable(r->data.dump(), 2000));
    ret = r->rc;
    if (r->rc != 0) return;
    // data must be a JSON string holding the XML text; an object, a number or null is refused even
    // with rc 0.
    if (!r->data.is_string()) {
        engine::Debug::LogWarning("cross-promotion reply carries no document: nothing changes");
        return;
    }
    const std::string text = r->data.get<std::string>();
    // The cache is written only after the document was accepted, so a rejected one can't replace
    // the stored copy.
    if (!ParseWeaponsXml(text)) return;
    std::string cache = FileManager::CachePath();
    // An empty path skips the caching only; the new configuration is already live and its pictures
    // are still fetched.
    if (!cache.empty()) FileManager::SaveNativeFile(text, cache);
    QnAds::DownloadImg();
}

bool AdsWL::ParseWeaponsXml(const std::string& text) {
    pugi::xml_document doc;
    // Default options: the doctype is skipped, entity declarations are never
    // expanded, only the five predefined and numeric references are.
    pugi::xml_parse_result res =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) {
        engine::Debug::LogWarning("cross-promotion document does not parse: {}", res.description());
        return false;
    }
    pugi::xml_node game = doc.child("game");
    if (!game) {
        engine::Debug::LogWarning("cross-promotion document has no \"game\" element");
        return false;
    }
    // Work on a copy: a document that fails half-way changes nothing.
    GameWLManager next = gameWLManager;
    for (pugi::xml_node c = game.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        std::string_view key = c.name();
        if (key == "id") {
            std::optional<int> id = ParseInt(InnerText(c));
            // An unreadable id is the one child value that rejects the whole document; what was
            // already read into next is dropped with it.
            if (!id) {
                engine::Debug::LogWarning("cross-promotion document: bad id \"{}\"",
                                          Printable(InnerText(c), 40));
                return false;
            }
            next.id = *id;
        } else if (key == "admobbannerid" || key == "admobfullid" || key == "corvidid" ||
                   key == "chartboostappid" || key == "chartboostappsign") {
            // Recognised but only logged: these values are not stored.
            engine::Debug::Log("{}: {}", key, Printable(InnerText(c)));
        } else if (key == "MenuShowPos") {
            // next starts as a copy, so a coordinate that is absent or unreadable keeps its value
            // from the previous configuration.
            ParsePosition("MenuShowPos", InnerText(c), next.menuShowPos);
        } else if (key == "StoreShowPos") {
            ParsePosition("StoreShowPos", InnerText(c), next.storeShowPos);
        } else if (key == "PlayShowPos") {
            ParsePosition("PlayShowPos", InnerText(c), next.playShowPos);
        } else if (key == "ExitShowPos") {
            ParsePosition("ExitShowPos", InnerText(c), next.exitShowPos);
        } else if (key == "ads") {
            for (pugi::xml_node ad = c.child("ad"); ad; ad = ad.next_sibling("ad"))
                next.addGameWL(ParseAd(ad));
        }
    }
    // Nothing above assigns to gameWLManager, so each earlier return leaves the configuration in
    // place.
    gameWLManager = std::move(next);
    return true;
}

void AdsWL::ResetForTests() {
    gameWLManager = GameWLManager();
    rmd.reset();
    ret = -1;
    bUpdateImageToBtn = false;
    bTest = false;
    // A test must set the address again before getAds sends a request.
    serviceUrl.clear();
    noServiceLogged = false;
}
