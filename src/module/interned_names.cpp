// Creates the interned attribute names once per process.
#include "module/interned_names.hpp"

namespace tolvane::frame {

const interned_names* names() {
    // Created under the interpreter lock, which no creation step releases, so a plain
    // flag suffices; the names live until the process ends.
    static interned_names table;
    static bool ready = false;
    if (ready) return &table;
    const char* texts[] = {"add_note", "__name__", "__qualname__", "__module__", "__bool__", "__all__", "__get__"};
    PyObject** slots[] = {&table.add_note, &table.name, &table.qualname, &table.module,
                          &table.bool_,    &table.all,  &table.get};
    for (std::size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i) {
        if (*slots[i] != nullptr) continue;
        *slots[i] = PyUnicode_InternFromString(texts[i]);
        if (*slots[i] == nullptr) return nullptr;
    }
    ready = true;
    return &table;
}

}  // namespace tolvane::frame
