#!/usr/bin/python3
"""The hooks a window, list or service struct offers cannot be empty, read from the compiler's view of the headers.

A public data member whose type is std::function (written directly, through any alias, typedef or alias template,
const, or inside std::optional) does part of its owner's work, so it carries its sound default where it is declared:
an initializer that is a lambda or names a function. A member a constructor defined in the header initializes that
way passes too. Refused: no initializer, "{}", "= {}", "= nullptr", an empty std::function, or an initializer the
compiler cannot show to be a callable (a copy of another function object). A notice to whoever listens is a
THLEvent (core/HLEvent.h, also through an alias of it) and passes empty; a THLHook (core/HLHook.h) has no empty state
and passes. A registry, a function returning a modifiable reference to a std::function or a static std::function,
is refused: anybody could empty it.

The members that are still filled by whoever makes their owner are listed in cmake/HLHooksFilledByOwner.txt; the
check fails on any member not listed and on any listed one that no longer needs it, so the list only shrinks.

  HLCheckHooks.py --source <tree> --compile-commands <build>/compile_commands.json --stamp <file>
  HLCheckHooks.py --fixtures <folder> --source <tree>
      each header there says "// expect: passes" or "// expect: refused <the members refused>"
"""

import argparse
import hashlib
import json
import multiprocessing
import os
import re
import shlex
import sys

import clang.cindex as ci

for candidate in ("/usr/lib/llvm-19/lib/libclang-19.so.1", "/usr/lib/llvm-19/lib/libclang.so"):
    if os.path.exists(candidate):
        ci.Config.set_library_file(candidate)
        break

FOLDERS = ("core data desktop exchange funcs model platform reporting rest screens server service servicectl ui "
           "worktime").split()
EXCLUDED = re.compile(r"/(tests|gallery|bench|fuzz)/")
FUNCTION = re.compile(r"^(const )?std::(__1::)?function<")
OPTIONAL_FUNCTION = re.compile(r"^(const )?std::(__1::)?optional<std::(__1::)?function<")
K = ci.CursorKind


def is_function_type(type_):
    spelling = type_.get_canonical().spelling
    return bool(FUNCTION.match(spelling) or OPTIONAL_FUNCTION.match(spelling))


def names_template(cursor, name, seen=None):
    """True when the type written for cursor (a member, typedef or alias) goes through the alias template name."""
    seen = seen if seen is not None else set()
    for child in cursor.get_children():
        if child.kind == K.TEMPLATE_REF and child.referenced is not None:
            if child.referenced.spelling == name:
                return True
            if child.referenced.kind == K.TYPE_ALIAS_TEMPLATE_DECL:
                # an alias template over THLEvent is an event, one over std::function is not
                aliased = [c for c in child.referenced.get_children() if c.kind == K.TYPE_ALIAS_DECL]
                if aliased and names_template(aliased[0], name, seen):
                    return True
        elif child.kind == K.TYPE_REF and child.referenced is not None:
            target = child.referenced
            if target.kind in (K.TYPEDEF_DECL, K.TYPE_ALIAS_DECL) and target.hash not in seen:
                seen.add(target.hash)
                if names_template(target, name, seen):
                    return True
        elif child.kind == K.NAMESPACE_REF:
            continue
        else:
            break
    return False


def initializer(field):
    for child in field.get_children():
        if child.kind.is_expression():
            return child
    return None


def callable_expression(expr):
    """True when the expression is, or constructs a function object from, a lambda or a named function."""
    if expr is None:
        return False
    kind = expr.kind
    if kind == K.LAMBDA_EXPR:
        return True
    if kind == K.DECL_REF_EXPR and expr.referenced is not None:
        return expr.referenced.kind in (K.FUNCTION_DECL, K.CXX_METHOD, K.FUNCTION_TEMPLATE)
    if kind == K.CXX_NULL_PTR_LITERAL_EXPR:
        return False
    if kind == K.CALL_EXPR:
        callee = expr.referenced
        if callee is not None and callee.kind == K.CONSTRUCTOR:
            # std::function's own constructor: filled only by what it is given
            args = list(expr.get_arguments())
            return len(args) > 0 and all(callable_expression(a) for a in args)
        # std::bind and friends over a named function or lambda
        return callee is not None and callee.spelling in ("bind", "bind_front") and any(
            callable_expression(c) for c in expr.get_children())
    if kind == K.INIT_LIST_EXPR:
        children = list(expr.get_children())
        return len(children) == 1 and callable_expression(children[0])
    if kind in (K.UNEXPOSED_EXPR, K.PAREN_EXPR, K.UNARY_OPERATOR, K.CXX_FUNCTIONAL_CAST_EXPR, K.CSTYLE_CAST_EXPR,
                K.CXX_STATIC_CAST_EXPR):
        children = list(expr.get_children())
        if kind == K.UNEXPOSED_EXPR and not children:
            return False
        return len(children) >= 1 and all(callable_expression(c) for c in children if c.kind.is_expression())
    return False


def constructors_fill(record, field):
    """True when the record has user-written constructors, all defined where the compiler sees them, and each
    (but copy and move) gives the member a callable in its member-initializer list."""
    constructors = [c for c in record.get_children() if c.kind == K.CONSTRUCTOR]
    written = [c for c in constructors if not c.is_copy_constructor() and not c.is_move_constructor()]
    if not written:
        return False
    for constructor in written:
        if constructor.is_deleted_method():
            continue
        definition = constructor.get_definition()
        if definition is None:
            return False
        children = list(definition.get_children())
        filled = False
        for i, child in enumerate(children):
            if child.kind == K.MEMBER_REF and child.referenced is not None and child.referenced == field:
                filled = i + 1 < len(children) and callable_expression(children[i + 1])
                break
        if not filled:
            return False
    return True


def qualified(cursor):
    parts = []
    while cursor is not None and cursor.kind != K.TRANSLATION_UNIT:
        if cursor.spelling:
            parts.append(cursor.spelling)
        elif cursor.kind in (K.STRUCT_DECL, K.CLASS_DECL, K.UNION_DECL):
            parts.append("(anonymous)")
        cursor = cursor.semantic_parent
    return "::".join(reversed(parts))


def public(cursor, record):
    access = cursor.access_specifier
    if access == ci.AccessSpecifier.PUBLIC:
        return True
    if access == ci.AccessSpecifier.INVALID:
        return record.kind != K.CLASS_DECL
    return False


def findings_of(tu, wanted):
    """(qualified name, file, line, reason) of every hook in a file for which wanted(path) holds."""
    found = []
    seen = set()

    def report(cursor, reason):
        key = (qualified(cursor), cursor.location.line)
        if key not in seen:
            seen.add(key)
            found.append((qualified(cursor), cursor.location.file.name, cursor.location.line, reason))

    def visit(cursor):
        for child in cursor.get_children():
            location = child.location
            if location.file is not None and not wanted(location.file.name):
                if child.kind == K.NAMESPACE:
                    visit(child)
                continue
            kind = child.kind
            if kind in (K.NAMESPACE, K.LINKAGE_SPEC):
                visit(child)
            elif kind in (K.STRUCT_DECL, K.CLASS_DECL, K.CLASS_TEMPLATE, K.UNION_DECL):
                if child.is_definition():
                    check_record(child)
            elif kind in (K.FUNCTION_DECL, K.CXX_METHOD) and registry(child):
                report(child, "a registry anybody can empty: the hook belongs on the context, or is a THLHook")
            elif kind == K.VAR_DECL and is_function_type(child.type) and not names_template(child, "THLEvent"):
                if not callable_expression(initializer(child)):
                    report(child, "a process-wide function object that can be empty")

    def registry(function):
        result = function.result_type
        if result.kind != ci.TypeKind.LVALUEREFERENCE:
            return False
        pointee = result.get_pointee()
        return not pointee.is_const_qualified() and is_function_type(pointee)

    def check_record(record):
        for member in record.get_children():
            kind = member.kind
            if kind in (K.STRUCT_DECL, K.CLASS_DECL, K.CLASS_TEMPLATE, K.UNION_DECL) and member.is_definition():
                check_record(member)
            elif kind == K.CXX_METHOD and registry(member) and public(member, record):
                report(member, "a registry anybody can empty: the hook belongs on the context, or is a THLHook")
            elif kind in (K.FIELD_DECL, K.VAR_DECL) and is_function_type(member.type):
                if not public(member, record) or names_template(member, "THLEvent"):
                    continue
                value = initializer(member)
                if callable_expression(value):
                    continue
                if kind == K.FIELD_DECL and value is None and constructors_fill(record, member):
                    continue
                if value is None:
                    report(member, "no default where it is declared")
                else:
                    report(member, "its default is empty or not a callable the compiler can see")

    visit(tu.cursor)
    return found


def parse(path, args, unsaved=None):
    index = ci.Index.create()
    tu = index.parse(path, args=args, unsaved_files=unsaved,
                     options=ci.TranslationUnit.PARSE_INCOMPLETE)
    errors = [d for d in tu.diagnostics if d.severity >= ci.Diagnostic.Error]
    return tu, errors


def fixture_run(folder, source):
    failures = []
    args = ["-x", "c++", "-std=c++20", "-I", source]
    for entry in sorted(os.listdir(folder)):
        if not entry.endswith(".h"):
            continue
        path = os.path.join(folder, entry)
        text = open(path, encoding="utf-8").read()
        expect = re.search(r"//\s*expect:\s*(refused|passes)([^\n]*)", text)
        if not expect:
            failures.append(f"{entry}: says neither \"expect: refused\" nor \"expect: passes\"")
            continue
        tu, errors = parse(path, args)
        if errors:
            failures.append(f"{entry}: does not compile: {errors[0]}")
            continue
        found = findings_of(tu, lambda name, path=path: os.path.samefile(name, path))
        named = set(expect.group(2).split())
        refused = bool(found) and (not named or named == {f[0] for f in found})
        if refused != (expect.group(1) == "refused") or (expect.group(1) == "passes" and found):
            what = "; ".join(f"{f[0]} ({f[3]})" for f in found) or "nothing"
            failures.append(f"{entry}: expected {expect.group(1)}, found {what}")
    if failures:
        print("\n".join(failures))
        return 1
    return 0


def production_headers(source):
    headers = []
    for folder in FOLDERS:
        for root, _, files in os.walk(os.path.join(source, folder)):
            for name in files:
                path = os.path.join(root, name)
                if name.endswith(".h") and not EXCLUDED.search(path[len(source):] + "/"):
                    headers.append(path)
    return sorted(headers)


def compile_flags(source, commands_file):
    """The include folders and definitions of the production units, joined."""
    flags = []
    seen = set()
    for command in json.load(open(commands_file, encoding="utf-8")):
        path = command["file"]
        if not path.startswith(source + "/") or EXCLUDED.search(path[len(source):]):
            continue
        words = shlex.split(command["command"]) if "command" in command else command["arguments"]
        i = 0
        while i < len(words):
            word = words[i]
            if word in ("-isystem", "-I", "-D", "-include") and i + 1 < len(words):
                pair = (word, words[i + 1])
                i += 2
            elif word.startswith(("-I", "-D")) and len(word) > 2:
                pair = (word[:2], word[2:])
                i += 1
            else:
                i += 1
                continue
            if pair not in seen:
                seen.add(pair)
                flags.extend(pair)
    return ["-x", "c++", "-std=c++20", "-fsyntax-only", "-Wno-everything"] + flags


def check_group(work):
    """The findings of one folder's headers, parsed together; headers that clash are parsed apart."""
    headers, args, folder = work
    unit = os.path.join(folder, "hl_hooks_" + hashlib.sha1(headers[0].encode()).hexdigest()[:12] + ".cpp")
    with open(unit, "w", encoding="utf-8") as out:
        for header in headers:
            out.write(f'#include "{header}"\n')
    tu, errors = parse(unit, args)
    os.remove(unit)
    if errors and len(headers) > 1:
        half = len(headers) // 2
        first = check_group((headers[:half], args, folder))
        second = check_group((headers[half:], args, folder))
        return first[0] + second[0], first[1] + second[1]
    if errors:
        return [], [f"{headers[0]}: {errors[0]}"]
    inside = set(headers)
    return findings_of(tu, lambda name: name in inside), []


def tree_run(source, commands_file, listed_file, stamp):
    source = os.path.realpath(source)
    headers = production_headers(source)
    args = compile_flags(source, commands_file)
    digest = hashlib.sha256()
    for path in headers + [listed_file, __file__]:
        digest.update(path.encode())
        digest.update(open(path, "rb").read())
    digest.update(" ".join(args).encode())
    if os.path.exists(stamp) and open(stamp, encoding="utf-8").read() == digest.hexdigest():
        return 0

    groups = {}
    for header in headers:
        groups.setdefault(os.path.dirname(header), []).append(header)
    work = [(group, args, os.path.dirname(os.path.abspath(stamp))) for group in groups.values()]
    found = []
    problems = []
    with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:
        for group_found, group_problems in pool.imap_unordered(check_group, work):
            found.extend(group_found)
            problems.extend(group_problems)
    if problems:
        print("the production headers do not compile:\n" + "\n".join(problems))
        return 1

    listed = {}
    for number, line in enumerate(open(listed_file, encoding="utf-8"), 1):
        line = line.split("#", 1)[0].strip()
        if line:
            listed[line] = number
    report = []
    offenders = set()
    for name, path, line, reason in sorted(found, key=lambda f: (f[1], f[2])):
        offenders.add(name)
        if name not in listed:
            report.append(f"{os.path.relpath(path, source)}:{line}: {name}: {reason}")
    for name, number in sorted(listed.items(), key=lambda e: e[1]):
        if name not in offenders:
            report.append(f"{os.path.relpath(listed_file, source)}:{number}: {name} needs no entry any more: remove it")
    if report:
        print("\n".join(report))
        print("A hook carries its sound default where it is declared (a lambda or a function), or is a THLHook "
              "(core/HLHook.h); a notice to listeners is a THLEvent (core/HLEvent.h).")
        return 1
    with open(stamp, "w", encoding="utf-8") as out:
        out.write(digest.hexdigest())
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--fixtures")
    parser.add_argument("--source")
    parser.add_argument("--compile-commands")
    parser.add_argument("--listed")
    parser.add_argument("--stamp")
    options = parser.parse_args()
    if options.fixtures:
        return fixture_run(options.fixtures, os.path.realpath(options.source))
    listed = options.listed or os.path.join(options.source, "cmake", "HLHooksFilledByOwner.txt")
    return tree_run(options.source, options.compile_commands, listed, options.stamp)


if __name__ == "__main__":
    sys.exit(main())
