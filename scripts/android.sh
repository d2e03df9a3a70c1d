#!/usr/bin/env bash
# Builds the APK of the game (hosts/android) where an Android SDK, an NDK,
# Gradle and the source releases of the native dependencies are present:
#
#   ANDROID_HOME        the Android SDK (platform android-34, build-tools,
#                       and its CMake 3.25 or newer)
#   ANDROID_NDK_HOME    the Android NDK (r25 or newer)
#   PLINKZAR_SDL2_SOURCE, PLINKZAR_SDL2_IMAGE_SOURCE, PLINKZAR_SDL2_TTF_SOURCE,
#   PLINKZAR_SDL2_MIXER_SOURCE, PLINKZAR_BOX2D_SOURCE,
#   PLINKZAR_RAPIDJSON_SOURCE, PLINKZAR_TINYXML2_SOURCE
#                       the unpacked source release of each (see README.md)
#   gradle              on PATH (or GRADLE=/path/to/gradle)
#
# Anything missing: one line naming all that is missing, exit 2. The assets
# come from the computer's build (build/assets, made here first). Prints the
# APK's path and exits 0 only when the APK is there. Extra arguments go to
# Gradle (the task is assembleDebug unless one is given).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

missing=()
[[ -n "${ANDROID_HOME:-}" && -d "${ANDROID_HOME}/platforms" ]] ||
  missing+=("ANDROID_HOME (an Android SDK with its platforms)")
[[ -n "${ANDROID_NDK_HOME:-}" && -f "${ANDROID_NDK_HOME}/build/cmake/android.toolchain.cmake" ]] ||
  missing+=("ANDROID_NDK_HOME (an Android NDK)")
# Each source release with a file that shows it is the right folder.
declare -A sources=(
  [PLINKZAR_SDL2_SOURCE]="android-project/app/src/main/java/org/libsdl/app/SDLActivity.java"
  [PLINKZAR_SDL2_IMAGE_SOURCE]="CMakeLists.txt"
  [PLINKZAR_SDL2_TTF_SOURCE]="external/freetype/CMakeLists.txt"
  [PLINKZAR_SDL2_MIXER_SOURCE]="CMakeLists.txt"
  [PLINKZAR_BOX2D_SOURCE]="include/box2d/box2d.h"
  [PLINKZAR_RAPIDJSON_SOURCE]="include/rapidjson/document.h"
  [PLINKZAR_TINYXML2_SOURCE]="tinyxml2.h"
)
for name in PLINKZAR_SDL2_SOURCE PLINKZAR_SDL2_IMAGE_SOURCE PLINKZAR_SDL2_TTF_SOURCE \
            PLINKZAR_SDL2_MIXER_SOURCE PLINKZAR_BOX2D_SOURCE PLINKZAR_RAPIDJSON_SOURCE \
            PLINKZAR_TINYXML2_SOURCE; do
  folder="${!name:-}"
  [[ -n "$folder" && -f "$folder/${sources[$name]}" ]] || missing+=("$name (with ${sources[$name]})")
done
gradle="${GRADLE:-$(command -v gradle || true)}"
[[ -n "$gradle" && -x "$gradle" ]] || missing+=("gradle (on PATH or GRADLE)")
if [[ ${#missing[@]} -gt 0 ]]; then
  joined="$(printf '%s, ' "${missing[@]}")"
  echo "android: cannot build the APK, missing: ${joined%, }" >&2
  exit 2
fi

# The assets tree, made by the computer's build.
"$root/scripts/setup.sh"
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" --target assets --parallel "$(nproc)"

apk_dir="$root/hosts/android/build/outputs/apk"
rm -rf "$apk_dir"
tasks=("$@")
[[ ${#tasks[@]} -gt 0 ]] || tasks=(assembleDebug)
"$gradle" -p "$root/hosts/android" "${tasks[@]}" \
  -Pplinkzar.assets="$build/assets" \
  -Pplinkzar.sdl2.source="$PLINKZAR_SDL2_SOURCE" \
  -Pplinkzar.sdl2image.source="$PLINKZAR_SDL2_IMAGE_SOURCE" \
  -Pplinkzar.sdl2ttf.source="$PLINKZAR_SDL2_TTF_SOURCE" \
  -Pplinkzar.sdl2mixer.source="$PLINKZAR_SDL2_MIXER_SOURCE" \
  -Pplinkzar.box2d.source="$PLINKZAR_BOX2D_SOURCE" \
  -Pplinkzar.rapidjson.source="$PLINKZAR_RAPIDJSON_SOURCE" \
  -Pplinkzar.tinyxml2.source="$PLINKZAR_TINYXML2_SOURCE"

apk="$(find "$apk_dir" -name '*.apk' 2>/dev/null | sort | head -n 1)"
if [[ -z "$apk" ]]; then
  echo "android: Gradle finished but made no APK under $apk_dir" >&2
  exit 1
fi
echo "android: $apk"
