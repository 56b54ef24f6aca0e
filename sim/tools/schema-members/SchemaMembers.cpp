// schema-members DIR...
//
// Writes properties.schema into each registration directory DIR of the
// build (a name below <build>/lib: cimom, cimom-fan, ...): the key and
// property lines of every class an instance or an indication shows in the
// states of the built-in servers (ServedStates.h: each server as it is, an
// array failing, an installation job, a blade whose hardware fails), with
// the plug-ins of the first directory in the host (ServedMembers.h says
// where each line goes).  Each directory gets the lines of the classes its
// own schema lists.  The build runs it whenever a plug-in, the host or a
// built-in server changes, so what GetClass answers follows what the
// plug-ins serve and send, with no line to keep by hand.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "CimValue.h"
#include "InstanceClasses.h"
#include "PluginSession.h"
#include "ServedMembers.h"
#include "ServedStates.h"

namespace fs = std::filesystem;

namespace {

const char kOutput[] = "properties.schema";

const char kHeader[] =
    "# Written by the build (sim/tools/schema-members): every key and property an\n"
    "# instance or an indication of a class shows in a state of a built-in server,\n"
    "# unless a plug-in's own .schema declares it.  Not to be edited: a line for\n"
    "# what no state shows belongs in the plug-in's .schema.\n";

fs::path registrationDir(const std::string& name) { return fs::path(VRK_BUILD_DIR) / "lib" / name; }

// The hand-written lines of a registration directory, which is all of it
// but what this program wrote there.
std::vector<fs::path> handFiles(const fs::path& dir, const char* suffix) {
    std::vector<fs::path> out;
    for (const std::string& f : vrkcimom::filesWithSuffix(dir.string(), suffix))
        if (fs::path(f).filename() != kOutput) out.emplace_back(f);
    return out;
}

// A registration directory beside `dir` with its hand-written lines only,
// for the host of the walk: an earlier output may name a class a plug-in
// no longer has, which the host would refuse.  One build runs one walk at a
// time, so the directory has a fixed name; what an interrupted run left
// there goes first.
class HandLines {
public:
    explicit HandLines(const fs::path& dir) : path_(dir.parent_path() / ".schema-members") {
        fs::remove_all(path_);
        fs::create_directory(path_);
        for (const char* suffix : {".reg", ".schema"})
            for (const fs::path& f : handFiles(dir, suffix)) fs::create_symlink(f, path_ / f.filename());
    }
    ~HandLines() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    HandLines(const HandLines&) = delete;
    HandLines& operator=(const HandLines&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

vrkcimom::Schema handSchema(const fs::path& dir) {
    vrkcimom::Schema schema;
    for (const fs::path& f : handFiles(dir, ".schema")) schema.loadFile(f.string());
    schema.link();
    return schema;
}

// The type of a value as a schema line spells it; "" for one no line can
// declare (an embedded instance, a null of no type).
std::string typeOf(const CMPIData& d) {
    const std::string name = vrkcimom::typeName(d.type);
    return vrkcimom::Schema::knowsType(name) ? name : "";
}

void addTarget(const CMPIObjectPath* op, const std::string& ns, vrkschema::ServedValue& v) {
    if (!op) return;
    const std::string targetNs = vrkcimom::namespaceOf(op);
    v.targets.emplace_back(targetNs.empty() ? ns : targetNs, vrkcimom::classNameOf(op));
}

// What one instance carries: its properties and the keys of its path.
void collect(const CMPIInstance* inst, vrkschema::ServedMembers& served) {
    const CMPIObjectPath* op = inst->ft->getObjectPath(inst, nullptr);
    if (!op) return;
    const std::string ns = vrkcimom::namespaceOf(op), cls = vrkcimom::classNameOf(op);
    std::vector<vrkschema::ServedValue> values;
    auto value = [&](const std::string& name, const CMPIData& d, bool key) {
        vrkschema::ServedValue v{name, typeOf(d), key, {}};
        if (v.type.empty()) return;
        const bool null = (d.state & CMPI_nullValue) != 0;
        if (!null && d.type == CMPI_ref) addTarget(d.value.ref, ns, v);
        if (!null && d.type == (CMPI_ref | CMPI_ARRAY) && d.value.array) {
            const CMPICount n = d.value.array->ft->getSize(d.value.array, nullptr);
            for (CMPICount i = 0; i < n; ++i) {
                const CMPIData e = d.value.array->ft->getElementAt(d.value.array, i, nullptr);
                if (!(e.state & CMPI_nullValue)) addTarget(e.value.ref, ns, v);
            }
        }
        values.push_back(std::move(v));
    };
    const CMPICount properties = inst->ft->getPropertyCount(inst, nullptr);
    for (CMPICount i = 0; i < properties; ++i) {
        CMPIString* name = nullptr;
        const CMPIData d = inst->ft->getPropertyAt(inst, i, &name, nullptr);
        value(vrkcimom::str(name), d, false);
    }
    const CMPICount keys = op->ft->getKeyCount(op, nullptr);
    for (CMPICount i = 0; i < keys; ++i) {
        CMPIString* name = nullptr;
        const CMPIData d = op->ft->getKeyAt(op, i, &name, nullptr);
        value(vrkcimom::str(name), d, true);
    }
    served.add(ns, cls, values);
}

// Every registered instance class enumerated in one state of a built-in
// server, and the indications its plug-ins sent there when asked.  A class
// whose enumeration fails adds nothing (the client invariants test reports
// it).
void walk(const vrktest::ServerState& state, const std::string& registrations,
          vrkschema::ServedMembers& served) {
    vrktest::StateSession brought(state, registrations);
    vrktest::PluginSession& session = brought.session();
    for (const vrkcimom::Registration& r : vrktest::instanceClasses(session.host())) {
        const CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(session.broker(), r.ns, r.cls);
        try {
            session.host().eachInstance(path.toCMPI(),
                                        [&](const CMPIInstance* inst) { collect(inst, served); });
        } catch (const vrkcimom::HostError&) {
        }
    }
    brought.runWorkers();
    for (const vrkcimom::DeliveredIndication& d : session.host().indications())
        collect(d.instance.get(), served);
}

// Writes the lines of the classes `dir` lists, once the host would take them
// with its hand-written lines.
void write(const fs::path& dir, const std::vector<vrkschema::MemberLine>& lines) {
    const vrkcimom::Schema hand = handSchema(dir);
    std::string text = kHeader;
    for (const vrkschema::MemberLine& l : lines)
        if (hand.has(l.ns, l.cls)) text += l.text() + "\n";
    vrkcimom::Schema check = hand;
    check.parse(text, (dir / kOutput).string());
    const fs::path next = dir / (std::string(kOutput) + ".new");
    {
        std::ofstream out(next);
        out << text;
        if (!out.flush()) throw std::runtime_error("cannot write " + next.string());
    }
    fs::rename(next, dir / kOutput);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: schema-members DIR...  (registration directories below " << VRK_BUILD_DIR
                  << "/lib)\n";
        return 2;
    }
    try {
        const fs::path first = registrationDir(argv[1]);
        const HandLines hand(first);
        vrkschema::ServedMembers served;
        for (const vrktest::ServerState& state : vrktest::servedStates())
            walk(state, hand.path().filename().string(), served);
        if (served.empty()) throw std::runtime_error("no instance in any state of a built-in server");
        vrkcimom::RegistrationTable registrations;
        registrations.loadDirectory(hand.path().string());
        const std::vector<vrkschema::MemberLine> lines =
            served.declarations(handSchema(first), registrations);
        for (int i = 1; i < argc; ++i) write(registrationDir(argv[i]), lines);
    } catch (const std::exception& e) {
        std::cerr << "schema-members: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
