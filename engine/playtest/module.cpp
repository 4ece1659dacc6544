// module playtest
