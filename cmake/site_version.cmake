# Writes the site's service worker (cmake -P): its version is a hash of every file it keeps,
# so that any change to the site makes a new version, and it knows each file's own hash, so
# that it keeps no file of another version. Written only when it changes.
#   -DSITE=folder -DTEMPLATE=web/service-worker.js -DFILES="a|b|c"
string(REPLACE "|" ";" files "${FILES}")
set(hashes "")
set(listed "")
foreach(file IN LISTS files)
    file(SHA256 "${SITE}/${file}" hash)
    string(APPEND hashes "${file}=${hash};")
    string(APPEND listed "\n  \"${file}\": \"${hash}\",")
    # The site's own address serves its index.html.
    if(file STREQUAL "index.html")
        string(APPEND listed "\n  \"./\": \"${hash}\",")
    endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 VANTEL_SITE_VERSION)
set(VANTEL_SITE_FILES "${listed}")
configure_file("${TEMPLATE}" "${SITE}/service-worker.js" @ONLY)
