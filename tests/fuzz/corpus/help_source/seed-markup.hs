#index Mark
#topic 1 Mark
{a typed {b shown {c warned}{}}{}} and {{literal}} {}text
{=2|to {b two}{}} {=index|the index} {=Two}
#hidden 2 Two
  indented {a open
across} lines
#end
