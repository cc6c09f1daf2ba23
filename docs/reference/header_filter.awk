# SPDX-License-Identifier: MIT
# Doxygen input filter for stringlib/stringlib.h (awk -f header_filter.awk
# <header>): turns the header's plain // manual into Doxygen comments, so
# that the header itself stays a reference manual to read as it is.
#
# - A section banner (a line of dashes, a title, a line of dashes, then the
#   section's introduction) starts a group of that title; the group ends
#   at the next banner or at the end of namespace stringlib.
# - A comment block directly above a declaration at namespace scope (not
#   inside namespace internal, a class or a function) documents it. Its
#   first line, the routine's name such as "LeftPosStr()", is dropped;
#   lines indented by three spaces or more that do not continue a "* "
#   list item are the examples, set as code. When declarations follow one
#   another without an empty line between them, each gets the block.
# - The header's opening comment becomes the main page, followed by an
#   index of the groups and of what each declares.
# - The inline namespace stringlib::inlined, which callers never name, is
#   left out (its opening and closing lines become empty lines): its
#   routines are documented as the members of stringlib they are to
#   callers.
# Every other line passes unchanged, so line numbers stay the header's.

function flush_pending() {
  pending_n = 0
}

# Prints pending[first..pending_n] as Doxygen comment lines; with
# `heading`, a first line that names the routine is left out. Lines
# indented by two spaces (after "// ") are examples, unless they continue a
# "* " item: directly, or after an empty line as a sentence of prose. In an
# item, lines indented by four spaces are its examples.
function emit_doc(first, heading,    i, line, body, in_code, in_item,
                  after_blank) {
  in_code = 0
  in_item = 0
  after_blank = 0
  for (i = first; i <= pending_n; i++) {
    line = pending[i]
    body = line
    sub(/^[ \t]*\/\/ ?/, "", body)
    if (heading && i == first && body ~ /^[A-Za-z_][A-Za-z_0-9]*\(.*\)(, [A-Za-z_][A-Za-z_0-9]*\(.*\))*$/) {
      print "///"
      continue
    }
    if (body == "") {
      if (in_code) { print "/// @endcode"; in_code = 0 }
      after_blank = 1
      print "///"
      continue
    }
    blank_before = after_blank
    after_blank = 0
    if (body ~ /^\* /) {
      if (in_code) { print "/// @endcode"; in_code = 0 }
      in_item = 1
      sub(/^\* /, "- ", body)
      print "/// " body
      continue
    }
    if (in_item && body ~ /^    /) {
      if (!in_code) { print "///   @code{.cpp}"; in_code = 1 }
      sub(/^    /, "", body)
      print "///   " body
      continue
    }
    if (in_item && body ~ /^  / &&
        (!blank_before || body ~ /^  [A-Z][a-z]+ [a-z]/)) {
      if (in_code) { print "///   @endcode"; in_code = 0 }
      print "/// " body
      continue
    }
    if (in_item && in_code) { print "///   @endcode"; in_code = 0 }
    in_item = 0
    if (body ~ /^  /) {
      if (!in_code) { print "/// @code{.cpp}"; in_code = 1 }
      sub(/^  /, "", body)
      print "/// " body
      continue
    }
    if (in_code) { print "/// @endcode"; in_code = 0 }
    in_item = 0
    print "/// " body
  }
  if (in_code) print "/// @endcode"
}

function slug(title,    s) {
  s = tolower(title)
  sub(/:.*/, "", s)
  gsub(/[^a-z0-9]+/, "_", s)
  gsub(/^_+|_+$/, "", s)
  return s
}

# Records the name a declaration line introduces, for the index.
function note_name(line,    name, i, known) {
  if (group_n == 0) return
  name = ""
  name_wanted = 0
  if (line ~ /^[ \t]*template[ \t]*</) {
    name_wanted = 1  # the name is on the next line
    return
  }
  if (match(line, /^[ \t]*using [A-Za-z_][A-Za-z_0-9]* =/)) {
    name = substr(line, RSTART, RLENGTH)
    sub(/^[ \t]*using /, "", name)
    sub(/ =$/, "", name)
  } else if (match(line, /(class|struct) [A-Za-z_][A-Za-z_0-9]*/)) {
    name = substr(line, RSTART, RLENGTH)
    sub(/^(class|struct) /, "", name)
  } else if (match(line, /[A-Za-z_][A-Za-z_0-9]*\(/)) {
    name = substr(line, RSTART, RLENGTH - 1)
    name = name "()"
  }
  if (name == "") return
  known = " " group_names[group_n] " "
  if (index(known, " " name " ") > 0) return
  group_names[group_n] = group_names[group_n] (group_names[group_n] == "" ? "" : " ") name
}

BEGIN {
  pending_n = 0
  depth = 0           # braces open that are not namespaces
  ns_n = 0            # namespaces open
  group_open = 0
  group_n = 0
  mainpage_n = 0
  seen_code = 0       # past the opening comment
  decl_doc_n = 0      # the block that documents the declaration(s) in progress
  in_decl = 0
}

{
  line = $0

  if (line ~ /^inline namespace inlined \{$/ || line ~ /^}  \/\/ namespace inlined$/) {
    print ""
    next
  }

  # The opening comment: kept for the main page.
  if (!seen_code) {
    if (line ~ /^\/\//) {
      mainpage[++mainpage_n] = line
      print line
      next
    }
    seen_code = 1
  }

  if (line ~ /^[ \t]*\/\//) {
    pending[++pending_n] = line
    next
  }

  # A line that is not a comment ends the pending block: decide what it was.
  if (pending_n > 0) {
    if (pending_n >= 3 && pending[1] ~ /^\/\/ -----/ && pending[3] ~ /^\/\/ -----/) {
      title = pending[2]
      sub(/^\/\/ /, "", title)
      if (group_open) print "/** @} */"
      group_n++
      group_title[group_n] = title
      group_id[group_n] = slug(title)
      group_names[group_n] = ""
      print "/// @defgroup " group_id[group_n] " " title
      emit_doc(4, 0)
      print "/// @{"
      group_open = 1
      flush_pending()
    } else if (line !~ /^[ \t]*$/ && line !~ /^[ \t]*#/ && line !~ /^[ \t]*(namespace|}|using namespace)/ &&
               depth == 0 && !in_internal()) {
      emit_doc(1, 1)
      for (i = 1; i <= pending_n; i++) decl_doc[i] = pending[i]
      decl_doc_n = pending_n
      flush_pending()
      note_name(line)
      in_decl = 1
    } else {
      for (i = 1; i <= pending_n; i++) print pending[i]
      flush_pending()
    }
  } else if (in_decl == 0 && decl_doc_n > 0 && line !~ /^[ \t]*$/ &&
             line !~ /^[ \t]*(#|namespace|}|\/\/|using namespace)/ && depth == 0 &&
             !in_internal()) {
    # A declaration right after a documented one: the same documentation.
    for (i = 1; i <= decl_doc_n; i++) pending[i] = decl_doc[i]
    pending_n = decl_doc_n
    emit_doc(1, 1)
    flush_pending()
    note_name(line)
    in_decl = 1
  }
  if (line ~ /^[ \t]*$/) decl_doc_n = 0

  if (line ~ /^}  \/\/ namespace stringlib$/ && group_open) {
    print "/** @} */"
    group_open = 0
  }

  # Namespaces and braces.
  if (line ~ /^namespace [A-Za-z_:]* *\{/) {
    name = line
    sub(/^namespace /, "", name)
    sub(/ *\{.*/, "", name)
    ns[++ns_n] = name
  } else if (line ~ /^}  \/\/ namespace/) {
    if (ns_n > 0) ns_n--
  } else {
    opens = gsub(/\{/, "{", line)
    closes = gsub(/\}/, "}", line)
    depth += opens - closes
    if (depth < 0) depth = 0
  }
  if (in_decl && name_wanted) note_name(line)
  # A declaration ends with ";" or with the closing brace of its body.
  if (in_decl && depth == 0 && (line ~ /;[ \t]*$/ || line ~ /}[ \t]*$/)) in_decl = 0

  print $0
}

function in_internal(    i) {
  for (i = 1; i <= ns_n; i++) if (ns[i] == "internal") return 1
  return 0
}

END {
  for (i = 1; i <= pending_n; i++) print pending[i]
  print "/** @mainpage"
  for (i = 1; i <= mainpage_n; i++) {
    body = mainpage[i]
    sub(/^\/\/ ?/, "", body)
    if (body ~ /^SPDX-License-Identifier/) continue
    sub(/^\* /, "- ", body)
    print " * " body
  }
  print " *"
  print " * Index"
  print " * -----"
  print " *"
  for (g = 1; g <= group_n; g++) {
    n = split(group_names[g], names, " ")
    list = ""
    for (k = 1; k <= n; k++) list = list (k > 1 ? ", " : "") "stringlib::" names[k]
    print " * - @ref " group_id[g] " \"" group_title[g] "\": " list
  }
  print " */"
}
