#width 78
#index 1
#index 2
#index 3

#topic 1 A name that is quite a bit longer than the others in this index
The full width of the line is used here: 78 characters exactly, no more: .....
{a {b {c {=2|four deep}{}}{}}{}} and plain text again.

#topic 2 Second
Page one of the second topic.
  Still the second topic, with {=1|the first}.

#topic 3 Third
{a one}{b two}{c three}
