// Runs the call frame inside an embedded interpreter over bodies that break an invariant.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "common/internal_failure.hpp"
#include "module/call_frame.hpp"

namespace {

using namespace tolvane;

// One parameter named text: calling broken() with no argument fails binding against this signature
// before the body runs, which the last test checks by seeing a TypeError and nothing on standard
// error.
constexpr frame::signature broken_signature{"broken", {frame::parameter{"text"}}};

// The body's check fails for every text of 100 bytes or fewer. For the tests' "x" the size is 1,
// so 1 > 100 is false and the call reaches Python as InternalFailure instead of returning
// "unreachable".
PyObject* broken_entry(PyObject*, PyObject* args, PyObject* kwargs) {
    return frame::call(broken_signature, args, kwargs, [](frame::arguments& a) -> outcome<std::string> {
        TOLVANE_CHECK(a.texts[0].size() > 100, "index out of range");
        return std::string("unreachable");
    });
}

// The entry takes args and kwargs, as METH_VARARGS | METH_KEYWORDS calls it, while PyCFunction
// names a two-argument type, so it is cast through a plain function pointer. The docstring's "--"
// line gives Python the text signature.
PyMethodDef broken_definition{"broken", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(broken_entry)),
                              METH_VARARGS | METH_KEYWORDS, "broken(text)\n--\n\n"};

// Captures what the process writes to standard error while it runs.
class stderr_capture {
public:
    // Flushes first so text already buffered in stdio reaches the real stream, then saves
    // descriptor 2 and points it at a temporary file. Redirecting the descriptor also catches
    // writes that bypass stdio.
    stderr_capture() {
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = dup(STDERR_FILENO);
        dup2(fileno(m_file), STDERR_FILENO);
    }
    // The only place that restores descriptor 2 and closes the file, so each capture is ended by
    // exactly one call. The file is rewound because writing left its position at the end.
    std::string finish() {
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        std::string text;
        std::rewind(m_file);
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0) text.append(buffer, n);
        std::fclose(m_file);
        return text;
    }

private:
    std::FILE* m_file = nullptr;
    int m_saved = -1;
};

// SetUpTestSuite runs once for all tests and the interpreter is never finalized, so __main__ and
// its globals, such as failure_class, last from one test to the next.
class frame_internal_failure : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Py_Initialize();
        PyObject* main = PyImport_AddModule("__main__");
        PyObject* function = PyCFunction_NewEx(&broken_definition, main, nullptr);
        PyObject_SetAttrString(main, "broken", function);
        // PyObject_SetAttrString keeps its own reference, so the one from PyCFunction_NewEx is
        // dropped; main is borrowed and not released.
        Py_DECREF(function);
    }

    // Runs Python code in __main__ and returns the text of its variable `result`.
    static std::string run(const char* code) {
        PyObject* main = PyImport_AddModule("__main__");
        PyObject* globals = PyModule_GetDict(main);
        PyObject* compiled = Py_CompileString(code, "<test>", Py_file_input);
        PyObject* done = compiled ? PyEval_EvalCode(compiled, globals, globals) : nullptr;
        Py_XDECREF(compiled);
        if (done == nullptr) {
            PyErr_Print();
            return "<python error>";
        }
        Py_DECREF(done);
        // Borrowed from the shared globals: code that assigns no result returns the value left by
        // an earlier run, as with the call that saves first_class, whose return is ignored.
        PyObject* result = PyDict_GetItemString(globals, "result");
        PyObject* bytes = PyUnicode_AsUTF8String(result);
        std::string text = PyBytes_AsString(bytes);
        Py_DECREF(bytes);
        return text;
    }
};

// InternalFailure derives straight from BaseException, so the inner except Exception lets it pass.
// The outer handler records its class, message, bases check and args, and keeps failure_class for
// the next test.
constexpr const char* call_broken = R"(
try:
    try:
        broken("x")
        result = "returned"
    except Exception:
        result = "caught by except Exception"
except BaseException as e:
    failure_class = type(e)
    result = "%s|%s|%s|%s" % (type(e).__name__, str(e), type(e).__bases__ == (BaseException,), e.args)
)";

TEST_F(frame_internal_failure, raises_internal_failure_through_except_exception) {
    stderr_capture capture;
    std::string result = run(call_broken);
    std::string diagnostic = capture.finish();

    EXPECT_EQ(result, "InternalFailure|index out of range|True|('index out of range',)");
    // rfind with start 0 checks that the diagnostic begins with a newline followed by the thread
    // line.
    EXPECT_EQ(diagnostic.rfind("\nthread '", 0), 0u) << diagnostic;
#if defined(__linux__)
    // The thread is named by the number the kernel gives it, which ps -L and gdb show.
    const std::string thread_number = "' (" + std::to_string(gettid()) + ") failed at ";
    EXPECT_NE(diagnostic.find(thread_number), std::string::npos) << diagnostic;
#endif
    EXPECT_NE(diagnostic.find("frame_internal_failure_test.cpp:"), std::string::npos) << diagnostic;
    EXPECT_NE(diagnostic.find(":\nindex out of range\n"), std::string::npos) << diagnostic;
    EXPECT_NE(diagnostic.find("backtrace"), std::string::npos) << diagnostic;
}

// The first run makes sure a failure has already happened, so the captured one is a repeat. Its
// message is still written, the backtrace hint is not, and the same class object is raised again.
TEST_F(frame_internal_failure, the_class_is_created_once_and_the_hint_written_once) {
    run(call_broken);  // makes sure a first failure has happened
    run("first_class = failure_class");
    stderr_capture capture;
    std::string result = run((std::string(call_broken) + "\nresult = str(failure_class is first_class)\n").c_str());
    std::string diagnostic = capture.finish();

    EXPECT_EQ(result, "True");
    EXPECT_NE(diagnostic.find("index out of range"), std::string::npos);
    EXPECT_EQ(diagnostic.find("backtrace"), std::string::npos) << diagnostic;
}

TEST_F(frame_internal_failure, binding_errors_come_before_the_body) {
    stderr_capture capture;
    std::string result = run(R"(
try:
    broken()
except TypeError as e:
    result = str(e)
)");
    EXPECT_EQ(capture.finish(), "");
    EXPECT_EQ(result, "broken() missing 1 required positional argument: 'text'");
}

}  // namespace
