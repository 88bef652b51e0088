#!/usr/bin/env bash
# `make install` and `make uninstall`:
#   install-tree.sh install BUILD PREFIX     copies the build's install into $DESTDIR$PREFIX
#   install-tree.sh uninstall BUILD          removes what that install put there
# The install is staged first, so the record (BUILD/installed-files.txt) lists every file as
# it was really written, DESTDIR included, and every folder the install had to make. A file
# that the package manager owns is never overwritten or removed: installing over the
# installed package is refused, and uninstall leaves such a file where it is.
set -euo pipefail

record_name=installed-files.txt

# Whether dpkg lists `path` as one of an installed package's files (only the real root has
# such files; a DESTDIR tree never does).
owned_by_package() {
  [ -z "${DESTDIR:-}" ] && command -v dpkg-query >/dev/null 2>&1 &&
    dpkg-query -S "$1" >/dev/null 2>&1
}

install_tree() {
  local build=$1 prefix=$2
  local stage="$build/install-stage"
  local record="$build/$record_name"
  case "$prefix" in
    /*) ;;
    *) echo "install: PREFIX must be an absolute path, not \"$prefix\"" >&2; exit 2 ;;
  esac
  rm -rf "$stage"
  DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
  local root="${DESTDIR:-}"
  local files=() rel target
  while IFS= read -r -d '' rel; do
    files+=("${rel#"$stage"}")
  done < <(find "$stage" \( -type f -o -type l \) -print0 | sort -z)
  for rel in "${files[@]}"; do
    target="$root$rel"
    if owned_by_package "$target"; then
      echo "install: $target belongs to an installed package; remove that package first" >&2
      rm -rf "$stage"
      exit 1
    fi
  done
  # The folders that do not exist yet, parents first, so uninstall can take them away.
  local made=() dir
  for rel in "${files[@]}"; do
    dir=$(dirname "$root$rel")
    local missing=()
    while [ ! -d "$dir" ]; do
      missing=("$dir" "${missing[@]}")
      dir=$(dirname "$dir")
    done
    for dir in "${missing[@]}"; do
      mkdir -m 755 "$dir"
      made+=("$dir")
    done
  done
  # Installing again adds to the record of the install before, whose folders are still ours.
  if [ -f "$record" ]; then cp "$record" "$record.partial"; else : >"$record.partial"; fi
  for dir in "${made[@]}"; do
    printf 'dir %s\n' "$dir" >>"$record.partial"
  done
  for rel in "${files[@]}"; do
    target="$root$rel"
    cp -P --preserve=mode "$stage$rel" "$target"
    printf 'file %s\n' "$target" >>"$record.partial"
    echo "Installed: $target"
  done
  awk '!seen[$0]++' "$record.partial" >"$record"
  rm -f "$record.partial"
  rm -rf "$stage"
}

uninstall_tree() {
  local build=$1
  local record="$build/$record_name"
  if [ ! -f "$record" ]; then
    echo "Nothing to remove: no make install from $build yet."
    return 0
  fi
  local kind path dirs=()
  while IFS=' ' read -r kind path; do
    case "$kind" in
      file)
        if owned_by_package "$path"; then
          echo "Kept: $path (it belongs to an installed package now)"
        elif [ -e "$path" ] || [ -L "$path" ]; then
          rm -f "$path"
          echo "Removed: $path"
        fi
        ;;
      dir) dirs=("$path" "${dirs[@]}") ;;
    esac
  done <"$record"
  # Deepest first; a folder that holds anything else stays.
  for path in "${dirs[@]}"; do
    rmdir "$path" 2>/dev/null && echo "Removed: $path/" || true
  done
  rm -f "$record"
}

case "${1:-}" in
  install) install_tree "$2" "$3" ;;
  uninstall) uninstall_tree "$2" ;;
  *) echo "usage: install-tree.sh install BUILD PREFIX | uninstall BUILD" >&2; exit 2 ;;
esac
