# Writes the page's service worker:
#   cmake -DPAGE=DIR -DFILES=a;b;... -DTEMPLATE=sw.js.in -P web_offline.cmake
# Its cache holds the page's FILES (relative to DIR), each with its SHA-256,
# and is named after them and the worker itself, so that each new build
# replaces the last one's.
string(REPLACE "," ";" files "${FILES}")
file(SHA256 ${PAGE}/index.html page)
file(SHA256 ${TEMPLATE} hashes)
set(list "['./', '${page}']")
foreach(file ${files})
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND hashes "\n${file} ${hash}")
  string(APPEND list ", ['${file}', '${hash}']")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
set(PAGE_FILES ${list})
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
