#!/usr/bin/env python3
"""Finds values at namespace scope that are computed by calling a function.

The order in which the files of a program initialise such values is not defined,
so a value computed by calling into another file (or into a function that reads
another file's values) may be computed before what it depends on: a date base
still zero, a table still empty. Namespace-scope values are constexpr, constant
data (literals, and standard containers or strings of literals), or computed where
they are used (a function with a local static).

Usage: check-namespace-values.py SOURCE_DIR [FILE...]
       check-namespace-values.py --self-test
Prints each finding as file:line: text and exits 1 when there is one.
"""
import os
import re
import sys

# Calls an initialiser may make: the standard types built from literals and casts.
ALLOWED_CALLS = {
    "std::string", "std::string_view", "std::array", "std::vector", "std::pair", "std::tuple",
    "std::set", "std::map", "std::unordered_map", "std::unordered_set", "std::initializer_list",
    "static_cast", "sizeof", "alignof", "char", "int", "unsigned", "int16_t", "int32_t",
    "int64_t", "uint8_t", "uint16_t", "uint32_t", "uint64_t", "double", "float", "size_t",
}
# Builders that read nothing but their arguments, defined in headers: a layout field
# binding and the payroll tests' operand-mode letters.
PURE_HEADER_BUILDERS = {"Field", "Mode"}
# Values known to break the rule, each to be made constant where it stands (none now).
KNOWN = set()
SKIPPED_DIRS = {"build", ".git"}
DECLARATION_STARTS = ("using ", "typedef ", "template", "struct ", "class ", "enum ", "union ",
                      "namespace ", "extern template", "friend ", "static_assert", "#")


def strip(text):
    """Comments and the contents of string and character literals removed, lines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            end = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        elif c == "#" and (i == 0 or text[i - 1] == "\n"):
            j = text.find("\n", i)
            while j > 0 and text[j - 1] == "\\":
                j = text.find("\n", j + 1)
            i = n if j < 0 else j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def top_level(text, chars):
    """Positions of `chars` outside parentheses, brackets, braces and angle-free."""
    depth = 0
    for k, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c in chars and depth == 0:
            yield k


def defined_functions(text):
    """Names of the functions this file defines (a body follows the parameters)."""
    return set(re.findall(r"\b([A-Za-z_]\w*)\s*\([^;{}()]*(?:\([^;{}()]*\)[^;{}()]*)*\)\s*(?:const\s*)?(?:noexcept\s*)?\{", text))


def findings_of_statement(statement, local):
    s = " ".join(statement.split())
    if not s or s.startswith(DECLARATION_STARTS) or "constexpr" in s or "constinit" in s:
        return None
    equals = [k for k in top_level(s, "=") if s[k - 1:k + 1] not in ("==", "!=", "<=", ">=")
              and s[k:k + 2] != "=="]
    head = s[:equals[0]] if equals else s
    if "(" in head and not equals:
        return None  # a function declaration (or a constructor call without =, caught below)
    initialiser = s[equals[0] + 1:] if equals else ""
    if not equals:
        m = re.search(r"[A-Za-z0-9_>]\s*\{", s)
        if not m:
            return None
        initialiser = s[m.end() - 1:]
    for lam in re.finditer(r"\]\s*(\([^)]*\))?\s*(mutable\s*)?(->\s*[^{]+)?\{", initialiser):
        # Only a lambda called where it stands runs at start-up; one stored (a table of
        # cases, a callback) runs when it is called.
        depth, k = 0, lam.end() - 1
        while k < len(initialiser):
            depth += {"{": 1, "}": -1}.get(initialiser[k], 0)
            if depth == 0:
                break
            k += 1
        if initialiser[k + 1:].lstrip().startswith("("):
            return "a lambda run at start-up"
    # What a stored lambda calls runs later, not at start-up.
    while True:
        lam = re.search(r"\]\s*(\([^)]*\))?\s*(mutable\s*)?(->\s*[^{]+)?\{", initialiser)
        if not lam:
            break
        depth, k = 0, lam.end() - 1
        while k < len(initialiser):
            depth += {"{": 1, "}": -1}.get(initialiser[k], 0)
            if depth == 0:
                break
            k += 1
        initialiser = initialiser[:lam.start()] + initialiser[k + 1:]
    for call in re.finditer(r"([A-Za-z_][A-Za-z0-9_:]*)\s*(<[^<>()]*>)?\s*\(", initialiser):
        name = call.group(1)
        if name not in ALLOWED_CALLS and name not in PURE_HEADER_BUILDERS and name not in local:
            return "calls " + name
    return None


def check_file(path):
    text = strip(open(path, encoding="latin-1").read())
    local = defined_functions(text)
    results = []
    stack = []  # "ns" for a namespace body, "blk" for any other
    statement, start_line, line = "", 1, 1
    waiting_semicolon = False
    for c in text:
        if c == "\n":
            line += 1
        at_namespace_scope = all(kind == "ns" for kind in stack)
        if c == "{":
            if at_namespace_scope and re.search(r"(^|\s)(namespace(\s+[\w:]+)?|extern\s*\"\")\s*$",
                                                statement.strip() if statement.strip() else ""):
                stack.append("ns")
                statement = ""
                continue
            if at_namespace_scope and re.search(r"(^|\s)namespace(\s+[\w:]+)?\s*$", statement):
                stack.append("ns")
                statement = ""
                continue
            stack.append("blk")
            statement += c
            continue
        if c == "}":
            if stack and stack[-1] == "ns":
                stack.pop()
                statement = ""
                continue
            if stack:
                stack.pop()
            statement += c
            if all(kind == "ns" for kind in stack):
                # A function or class body ends here unless a ';' follows (an initialiser).
                waiting_semicolon = True
            continue
        if not at_namespace_scope:
            statement += c
            continue
        if waiting_semicolon and not c.isspace():
            waiting_semicolon = False
            if c != ";" and c != ",":
                head = statement[:statement.find("{")]
                if "(" in head or re.match(r"\s*(struct|class|enum|union)\b", head):
                    statement = ""
                    start_line = line
        if c == ";":
            found = findings_of_statement(statement, local)
            if found:
                results.append((start_line, found, " ".join(statement.split())[:100]))
            statement = ""
            continue
        if not statement.strip():
            start_line = line
        statement += c
    return results


SELF_TEST = [
    # (source, number of findings)
    ("namespace a { const int16_t kStart = Day(1986, 8, 1); }", 1),
    ("namespace { const long kEpoch = DaysFromCivil(1950, 1, 1); }", 1),
    ("static const std::string kName = Build() + \"x\";", 1),
    ("const auto kTable = [] { return Load(); }();", 1),
    ("const Case kCases[] = {{\"a\", [] { return Load(); }}, {\"b\", [] { return 2; }}};", 0),
    ("namespace a { namespace { const double kRate = Rate(); } }", 1),
    ("constexpr long kEpoch = DaysFromCivil(1950, 1, 1);", 0),
    ("long Local(int y) { return y; }\nconst long kLocal = Local(3);", 0),
    ("const std::string kMenu = \"MENU.RTM\";", 0),
    ("inline const std::string kGlyph = std::string(1, 'x') + \"y\";", 0),
    ("int16_t Seek(int a = Default());", 0),
    ("void F() { static const int k = Compute(); int x = G(); }", 0),
    ("struct S { int a = F(); };", 0),
    ("const std::array<int, 2> kPair = {1, 2};", 0),
    ("const RecordLayout<R> kLayout = {\"r\", 4, {Field(\"a\", 1, 4, K, &R::a)}};", 0),
]


def self_test():
    import tempfile
    failed = 0
    for source, expected in SELF_TEST:
        with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as f:
            f.write(source)
        got = len(check_file(f.name))
        os.unlink(f.name)
        if got != expected:
            print(f"self-test: {got} findings, not {expected}, in: {source}")
            failed += 1
    return 1 if failed else 0


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        return self_test()
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    files = sys.argv[2:]
    if not files:
        for directory, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if d not in SKIPPED_DIRS]
            files += [os.path.join(directory, f) for f in names if f.endswith((".cpp", ".h"))]
    found = 0
    for path in sorted(files):
        relative = os.path.relpath(path, root)
        for line, why, text in check_file(path):
            if any(relative == f and re.search(r"\b" + name + r"\b", text) for f, name in KNOWN):
                continue
            print(f"{relative}:{line}: {why}: {text}")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
